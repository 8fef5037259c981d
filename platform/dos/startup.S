// Start-up of a tiny-model .COM program: DOS enters at 0100h with CS, DS, ES
// and SS all at the PSP, SP at the top of the segment, memory uncleared and
// the upper halves of the 32-bit registers undefined.
        .code16
        .section .startup, "ax"
        .globl _start
_start:
        // The code g++ makes needs a 386. An 8086 keeps FLAGS bits 12 to 15
        // set and a 286 in real mode keeps them clear; a 386 can change them.
        pushf
        pop     %cx
        mov     %cx, %ax
        and     $0x0FFF, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        and     $0xF000, %ax
        cmp     $0xF000, %ax
        je      not_386
        mov     %cx, %ax
        or      $0xF000, %ax
        push    %ax
        popf
        pushf
        pop     %ax
        test    $0xF000, %ax
        jz      not_386
        push    %cx
        popf

        cld
        // Keep 64 KB (1000h paragraphs) and give the rest back to DOS.
        mov     $0x4A00, %ax
        mov     $0x1000, %bx
        int     $0x21

        // DOS does not clear memory: the zero-initialised data is cleared here.
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb

        movl    $__stack_top, %esp
        xorl    %ebp, %ebp
        xorl    %eax, %eax
        xorl    %ebx, %ebx
        xorl    %ecx, %ecx
        xorl    %edx, %edx
        xorl    %esi, %esi
        xorl    %edi, %edi
        calll   DosMain
        // DosMain never returns; should it, the process ends.
        mov     $0x4CFF, %ax
        int     $0x21

not_386:
        mov     $not_386_message, %dx
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4CFF, %ax
        int     $0x21
        // DOS 1 knows no 4Ch.
        int     $0x20

not_386_message:
        .ascii  "KESTRUM needs a 386 or later.\r\n$"

        .section .note.GNU-stack,"",@progbits
