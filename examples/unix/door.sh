#!/bin/sh
# The door, as a stand-in: it receives the caller's number as its last
# parameter (empty for a caller without one, the parameter before it then
# being BBS).
for last; do :; done
if [ "$last" = BBS ]; then last="an unknown number"; fi
echo "The door runs for $last."
