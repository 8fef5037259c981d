# The caller-number scan in awk, for the benchmark to compare with: the same
# line rules (CR LF, a CR alone and an LF alone end a line; NULs and Ctrl-Zs
# are dropped, the data going on to the file's end) and the same two tests
# (RING or NMBR from column 26 on where it begins a word; the number the word
# after NMBR, past the spaces, one "=" or ":" and the spaces after it, and
# none when it is longer than 20 bytes). Prints the number, or an empty line.
# Run it with LC_ALL=C on the log with its NULs and Ctrl-Zs dropped
# (tr -d '\000\032'), which a long run of them makes awk slow at.
BEGIN {
    RS = "\r\n|\r|\n"
    number = ""
}

# The column at which `word` first begins a word from column 26 on, or 0.
function word_column(line, word,    column, at) {
    column = 26
    while (column <= length(line)) {
        at = index(substr(line, column), word)
        if (at == 0) return 0
        column += at - 1
        if (column == 26 || substr(line, column - 1, 1) !~ /[A-Za-z0-9_]/) return column
        column++
    }
    return 0
}

function examine(line,    ring, report, rest) {
    ring = word_column(line, "RING")
    report = word_column(line, "NMBR")
    if (ring) number = ""
    if (report) {
        rest = substr(line, report + 4)
        sub(/^ */, "", rest)
        sub(/^[=:]/, "", rest)
        sub(/^ */, "", rest)
        sub(/ .*$/, "", rest)
        number = length(rest) > 20 ? "" : rest
    }
}

{
    examine($0)
}

END {
    print number
}
