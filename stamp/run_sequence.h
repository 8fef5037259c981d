// The program: every step of the run, then its end.
#pragma once

[[noreturn]] void RunProgram();
