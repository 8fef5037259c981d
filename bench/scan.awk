# The caller-number scan in awk, for the benchmark to compare with: the same
# line rules (CR LF, a CR alone and an LF alone end a line; NULs and Ctrl-Zs
# are dropped, the data going on to the file's end) and the same two tests
# (RING or NMBR from column 26 on; the number from columns 33 to 42 without
# the spaces around it). Prints the number, or an empty line. Run it with
# LC_ALL=C on the log with its NULs and Ctrl-Zs dropped (tr -d '\000\032'),
# which a long run of them makes awk slow at.
BEGIN {
    RS = "\r\n|\r|\n"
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
    examine($0)
}

END {
    print number
}
