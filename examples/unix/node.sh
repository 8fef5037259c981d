#!/bin/sh
# A BBS node's script for one call: it writes the batch file (CALLER.SH)
# afresh, kestrum stamps it with the caller's number, and sh runs it.
# KESTRUM.CFG, beside this script, names the front end's log (FE.LOG) and
# that batch file. Try it on a copy:
#     cp -r /usr/share/doc/kestrum/examples/unix /tmp/node1 && sh /tmp/node1/node.sh
cd "$(dirname "$0")" || exit 1

# The door's command: one command and its parameters, nothing after them,
# for kestrum appends " BBS" and the number at the line's very end.
door='sh door.sh --node 1'
printf '%s\n' "$door" > CALLER.SH

# Standard input from /dev/null: a failure does not wait for a key. With -e,
# status 1 says that no number was stamped: the caller sent none, or a file
# is missing, so that CALLER.SH may not be stamped at all. The door then
# runs as for a caller without a number, its last parameter BBS.
kestrum -e </dev/null
case $? in
0) exec sh CALLER.SH ;;
1) echo "kestrum stamped no number: the door runs without one" >&2
   exec $door BBS ;;
*) echo "kestrum could not stamp CALLER.SH" >&2
   exit 1 ;;
esac
