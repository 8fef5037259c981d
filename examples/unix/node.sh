#!/bin/sh
# A BBS node's script for one call: the BBS writes the batch file afresh,
# kestrum stamps it with the caller's number, and sh runs it. KESTRUM.CFG,
# beside this script, names the front end's log (FE.LOG) and the batch file
# (CALLER.SH). Try it on a copy:
#     cp -r /usr/share/doc/kestrum/examples/unix /tmp/node1 && sh /tmp/node1/node.sh
cd "$(dirname "$0")" || exit 1

# The batch file's first line: one command and its parameters, nothing after
# them, for kestrum appends " BBS" and the number at the line's very end.
printf 'sh door.sh --node 1\n' > CALLER.SH

# Standard input from /dev/null: a failure does not wait for a key.
kestrum </dev/null
if [ $? -ne 0 ]; then
    echo "kestrum could not stamp CALLER.SH" >&2
    exit 1
fi
exec sh CALLER.SH
