// Start-up of a small-model .COM program (kestrum.ld): DOS enters at 0100h
// with CS, DS, ES and SS all at the PSP, SP at the top of the segment or of
// the memory block, memory uncleared and the upper halves of the 32-bit
// registers undefined. CS stays at the PSP; DS, ES and SS are moved to the
// data segment, __data_paragraph paragraphs further on.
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
        // Keep the code, the data and the stack (ES is the PSP) and give the
        // rest back to DOS. A block too small for them ends the run here.
        mov     $0x4A00, %ax
        mov     $__program_paragraphs, %bx
        int     $0x21
        jc      no_memory

        // DOS does not clear memory: the zero-initialised data is cleared here.
        mov     %cs, %ax
        add     $__data_paragraph, %ax
        mov     %ax, %es
        mov     $__bss_start, %di
        mov     $__bss_end, %cx
        sub     %di, %cx
        xor     %al, %al
        rep stosb
        // The command tail, from the PSP into the data segment.
        mov     $0x80, %si
        mov     $ProgramCommandTail, %di
        mov     $128, %cx
        rep movsb

        mov     %es, %ax
        mov     %ax, %ds
        mov     %ax, %ss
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

no_memory:
        mov     $no_memory_message, %dx
        jmp     refuse
not_386:
        mov     $not_386_message, %dx
refuse:
        // DS is still the PSP, which is CS: the message is read from the code.
        mov     $0x09, %ah
        int     $0x21
        mov     $0x4CFF, %ax
        int     $0x21
        // DOS 1 knows no 4Ch.
        int     $0x20

not_386_message:
        .ascii  "KESTRUM needs a 386 or later.\r\n$"
no_memory_message:
        .ascii  "KESTRUM needs more free memory.\r\n$"

        .bss
        // The PSP's command tail (its length, then its characters), copied
        // where the program's near pointers reach it.
        .globl  ProgramCommandTail
ProgramCommandTail:
        .skip   128

        .section .note.GNU-stack,"",@progbits
