# The DOS benchmark's run and table, shared by bench/dos/run (DOSBox) and
# bench/dos/run-freedos (FreeDOS in QEMU); sourced, not run. The logs are
# front-end traffic of each size, and beside the text of 64 KiB and 1 MiB,
# logs of NUL bytes alone (64N, 1024N) and traffic with long NUL runs
# (1024R), each set beside the text of its size (K/text). For each log,
# BENCH.BAT times, between two CLOCK.COM lines each: nothing (the empty run),
# then $bench_repeats times in turn KESTRUM.COM, READALL.COM in 512-byte
# blocks, READALL.COM in KESTRUM's block size, and READALL.COM /Z in that
# size (the floor: the read and one Ctrl-Z search a byte, the least the scan
# must do). The table gives each one's median.

# Each log: its name in the table and the files', its size in KiB and
# make_log's kind.
bench_logs=("0 0 text" "64 64 text" "256 256 text" "1024 1024 text" "4096 4096 text"
            "64N 64 nul" "1024N 1024 nul" "1024R 1024 runs")
bench_names=()
for log in "${bench_logs[@]}"; do bench_names+=("${log%% *}"); done
bench_repeats=${bench_repeats:-1}

# The block size the program reads its log in (dos_blocks.h), unless
# KESTRUM_BLOCK says another build's.
bench_block=${KESTRUM_BLOCK:-$(sed -n 's/.*kDosFirstSlotBlockSize = \([0-9]*\);.*/\1/p' platform/dos/dos_blocks.h)}

# Builds the programs and lays out in $1 the logs, the configurations and
# BENCH.BAT, which ends with the line $2.
bench_prepare() {
  local work=$1 last=$2 log name size kind repeat run
  cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build build-bench -j"$(nproc)" --target kestrum_com kestrum_dos_bench kestrum_make_log >/dev/null
  rm -rf "$work"
  mkdir -p "$work"
  cp "${KESTRUM_COM:-build-bench/KESTRUM.COM}" "$work/KESTRUM.COM"
  cp build-bench/CLOCK.COM build-bench/READALL.COM "$work"
  for log in "${bench_logs[@]}"; do
    read -r name size kind <<< "$log"
    build-bench/bench/kestrum_make_log $((size * 1024)) 2026 "$kind" > "$work/L${name}.LOG"
    printf 'L%s.LOG\r\nBBSBATCH.BAT\r\nBBS\r\n' "$name" > "$work/K${name}.CFG"
  done
  printf 'GO\r\n' > "$work/GO.BAT"
  {
    # A run first, untimed: the first after a boot reads more from the disk,
    # and a kernel may count the free clusters at the first question.
    printf '@echo off\r\nCLOCK P >NUL\r\ncopy K0.CFG KESTRUM.CFG >NUL\r\ncopy GO.BAT BBSBATCH.BAT >NUL\r\nKESTRUM\r\n'
    for name in "${bench_names[@]}"; do
      printf 'copy K%s.CFG KESTRUM.CFG >NUL\r\n' "$name"
      printf 'CLOCK >>T%s.TXT\r\nCLOCK >>T%s.TXT\r\n' "$name" "$name"
      for ((repeat = 1; repeat <= bench_repeats; ++repeat)); do
        printf 'copy GO.BAT BBSBATCH.BAT >NUL\r\n'
        for run in KESTRUM "READALL 512 L$name.LOG" "READALL $bench_block L$name.LOG" \
                   "READALL $bench_block /Z L$name.LOG"; do
          printf 'CLOCK >>T%s.TXT\r\n%s\r\nCLOCK >>T%s.TXT\r\n' "$name" "$run" "$name"
        done
      done
      printf 'copy BBSBATCH.BAT B%s.TXT >NUL\r\n' "$name"
    done
    printf '%s\r\n' "$last"
  } > "$work/BENCH.BAT"
}

# The table from the T*.TXT and B*.TXT files in $1; $2 is the emulated
# machine's steps (cycles or instructions) a second, $3 their name.
bench_table() {
  local work=$1 rate=$2 unit=$3 log name size kind
  # PIT counts between the two CLOCK lines of each timing: whole ticks of
  # 65536 counts, plus the counter's fall within them; then for each of the
  # four programs the median of its timings, less the empty run's.
  medians() {
    tr -d '\r' < "$1" | awk -v repeats="$bench_repeats" '
      NR % 2 == 1 { t1 = $1; c1 = $2; next }
      { timing[n++] = ($1 - t1) * 65536 + c1 - $2 }
      END {
        for (program = 0; program < 4; ++program) {
          for (r = 0; r < repeats; ++r) sorted[r] = timing[1 + 4 * r + program]
          for (i = 1; i < repeats; ++i)
            for (j = i; j > 0 && sorted[j - 1] > sorted[j]; --j) { swap = sorted[j]; sorted[j] = sorted[j - 1]; sorted[j - 1] = swap }
          printf "%d ", sorted[int(repeats / 2)] - timing[0]
        }
        print timing[0]
      }'
  }
  ms() { awk -v c="$1" 'BEGIN { printf "%.2f ms", c / 1193.182 }'; }
  ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf("%.2fx", b > 0 ? a / b : 0) }'; }
  echo "KESTRUM reads its log in blocks of $bench_block bytes. R512, R$bench_block: READALL in blocks of 512"
  echo "and $bench_block bytes; F$bench_block: READALL /Z, the floor (the read and one Ctrl-Z search a byte)."
  echo "N: NUL bytes alone; R: traffic with a run of 1 to 64 KiB of NULs after every fourth call;"
  echo "K/text: KESTRUM beside its time on the text of the same size."
  [ "$bench_repeats" -gt 1 ] && echo "Each the median of $bench_repeats timings, taken in turn."
  printf '%-6s %9s %10s %10s %10s %10s %7s %7s %7s %7s %7s %8s  %s\n' log empty KESTRUM R512 "R$bench_block" \
    "F$bench_block" "K/R512" "K/R$bench_block" "K/F$bench_block" "F/R512" K/text "$unit/B" stamped
  local -A text_time=()
  for log in "${bench_logs[@]}"; do
    read -r name size kind <<< "$log"
    local kestrum plain large floor empty against=""
    read -r kestrum plain large floor empty < <(medians "$work/T${name}.TXT")
    [ "$kind" = text ] && text_time[$size]=$kestrum
    [ "$kind" != text ] && [ -n "${text_time[$size]:-}" ] && against=$(ratio "$kestrum" "${text_time[$size]}")
    printf '%-6s %9s %10s %10s %10s %10s %7s %7s %7s %7s %7s %8s  %s\n' "${name}K" "$(ms "$empty")" \
      "$(ms "$kestrum")" "$(ms "$plain")" "$(ms "$large")" "$(ms "$floor")" "$(ratio "$kestrum" "$plain")" \
      "$(ratio "$kestrum" "$large")" "$(ratio "$kestrum" "$floor")" "$(ratio "$floor" "$plain")" "${against:--}" \
      "$(awk -v k="$kestrum" -v r="$rate" -v b=$((size * 1024)) 'BEGIN { printf "%.2f", b ? k / 1193182 * r / b : 0 }')" \
      "$(head -n 1 "$work/B${name}.TXT" | tr -d '\r')"
  done
}
