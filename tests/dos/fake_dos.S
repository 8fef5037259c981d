// A fake int 21h for CRITTEST.COM. Armed, it strikes the next call of the
// chosen function as DOS strikes a failing device: it calls int 24h with AH
// (bit 7 set for a character device or a FAT), DI (the error code) and BP:SI
// (a device header). When the handler returns (the probe's "ignore"), the
// call is answered as asked: a failure or a success. Every other call goes on
// to DOS. Its settings are in the data segment, which follows the code
// (kestrum.ld); DOS's own entry is in the code, where the way on to it can
// reach it with every register as the caller left it.
        .code16
        .text
        .globl  FakeDosEntry, OriginalDos
FakeDosEntry:
        pushw   %ds
        pushw   %ax
        movw    %cs, %ax
        addw    $__data_paragraph, %ax
        movw    %ax, %ds
        popw    %ax
        cmpb    $0, FakeArmed
        je      1f
        cmpb    FakeFunction, %ah
        jne     1f
        movb    $0, FakeArmed
        pushw   %bp
        pushw   %si
        pushw   %di
        pushw   %ax
        movb    FakeDeviceBits, %ah
        movw    FakeCode, %di
        movw    %ds, %bp
        movw    $FakeDeviceHeader, %si
        int     $0x24
        popw    %ax
        popw    %di
        popw    %si
        popw    %bp
        movw    FakeAnswer, %ax
        cmpb    $0, FakeAnswerFails
        popw    %ds
        je      2f
        stc
        lret    $2
2:      clc
        lret    $2
1:      popw    %ds
        ljmpw   *%cs:OriginalDos
// A far pointer as the processor takes one: offset, then segment.
OriginalDos:
        .word   0, 0

        .data
        .globl  FakeArmed, FakeFunction, FakeDeviceBits, FakeCode, FakeAnswer, FakeAnswerFails
        .globl  FakeDeviceHeader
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
FakeDeviceHeader:
        .word   0xFFFF, 0xFFFF, 0, 0, 0
        .ascii  "FAKE    "

        .section .note.GNU-stack,"",@progbits
