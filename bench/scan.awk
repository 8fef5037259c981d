# The caller-number scan in awk, for the benchmark to compare with: the same
# line rules (a line ends at a CR that does not follow a stored LF, an LF
# right after a line's CR is consumed, NULs are dropped, the data end at the
# first Ctrl-Z) and the same two tests (RING or NMBR from column 26 on; the
# number from columns 33 to 42 without the spaces around it). Prints the
# number, or an empty line. Run it with LC_ALL=C.
BEGIN {
    RS = "\r"
    pending = ""      # a line that goes on past a stored CR
    ended = 1         # the last record ended a line, so an LF after it goes
    number = ""
}

function examine(line,    field) {
    if (index(substr(line, 26), "RING")) number = ""
    if (index(substr(line, 26), "NMBR")) {
        field = substr(line, 33, 10)
        sub(/ +$/, "", field)
        sub(/^ +/, "", field)
        number = field
    }
}

{
    record = $0
    stop = index(record, "\032")
    if (stop) record = substr(record, 1, stop - 1)
    if (ended && substr(record, 1, 1) == "\n") record = substr(record, 2)
    gsub(/\000/, "", record)
    line = pending record
    if (stop) {
        examine(line)
        pending = ""
        exit
    }
    if (substr(line, length(line)) == "\n" && length(line) > 0) {
        pending = line "\r"
        ended = 0
        next
    }
    examine(line)
    pending = ""
    ended = 1
}

END {
    if (pending != "") examine(pending)
    print number
}
