// A fake int 21h for CRITTEST.COM. Armed, it strikes the next call of the
// chosen function as DOS strikes a failing device: it calls int 24h with AH
// (bit 7 set for a character device or a FAT), DI (the error code) and BP:SI
// (a device header). When the handler returns (the probe's "ignore"), the
// call is answered as asked: a failure or a success. Every other call goes on
// to DOS.
        .code16
        .text
        .globl  FakeDosEntry
FakeDosEntry:
        cmpb    $0, %cs:FakeArmed
        je      1f
        cmpb    %cs:FakeFunction, %ah
        jne     1f
        movb    $0, %cs:FakeArmed
        pushw   %bp
        pushw   %si
        pushw   %di
        pushw   %ax
        movb    %cs:FakeDeviceBits, %ah
        movw    %cs:FakeCode, %di
        movw    %cs, %bp
        movw    $FakeDeviceHeader, %si
        int     $0x24
        popw    %ax
        popw    %di
        popw    %si
        popw    %bp
        movw    %cs:FakeAnswer, %ax
        cmpb    $0, %cs:FakeAnswerFails
        je      2f
        stc
        lret    $2
2:      clc
        lret    $2
1:      ljmpw   *%cs:OriginalDos

        .data
        .globl  FakeArmed, FakeFunction, FakeDeviceBits, FakeCode, FakeAnswer, FakeAnswerFails
        .globl  FakeDeviceHeader, OriginalDos
FakeArmed:
        .byte   0
FakeFunction:
        .byte   0
FakeDeviceBits:
        .byte   0
FakeAnswerFails:
        .byte   0
FakeCode:
        .word   0
FakeAnswer:
        .word   0
        .balign 2
OriginalDos:
        .word   0, 0
FakeDeviceHeader:
        .word   0xFFFF, 0xFFFF, 0, 0, 0
        .ascii  "FAKE    "

        .section .note.GNU-stack,"",@progbits
