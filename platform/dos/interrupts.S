// The int 21h gate and the entry stubs of the program's interrupt handlers.
// The code has a segment of its own (CS, the PSP's); the data and the stack
// share the next one (DS = ES = SS), __data_paragraph paragraphs on from CS
// (kestrum.ld). A handler finds the data segment from CS, and one that DOS
// enters on its own stack switches to the program's before calling C++.
        .code16
        .text

// The data segment into a register.
        .macro  load_data_segment register
        movw    %cs, \register
        addw    $__data_paragraph, \register
        .endm

// The frame of a call into DOS that a critical error may abandon: the
// registers the program keeps across calls, then one word of the gate's own
// (`word`, popped again into EBP), its stack noted for the run's handler,
// which comes back to it at abandoned_call.
        .macro  enter_gate word
        pushl   %ebp
        pushl   %ebx
        pushl   %esi
        pushl   %edi
        pushw   %ds
        pushw   %es
        pushl   \word
        movl    %esp, CallStack
        .endm

// int DosCall(DosRegisters* registers): int 21h with the block's registers,
// which it then holds as DOS left them. 0 normally; -1 when a critical error
// struck and the run's handler abandoned the call. The program is compiled
// to pass the first three arguments in EAX, EDX and ECX: the block is in EAX.
        .globl  DosCall
DosCall:
        enter_gate %eax
        movl    %eax, %ebp
        movl    0(%ebp), %eax
        movl    4(%ebp), %ebx
        movl    8(%ebp), %ecx
        movl    12(%ebp), %edx
        movl    16(%ebp), %esi
        movl    20(%ebp), %edi
        int     $0x21
        // Some services (59h among them) leave DS and ES changed; SS is
        // still the program's.
        pushw   %ss
        popw    %ds
        popl    %ebp
        movl    %eax, 0(%ebp)
        movl    %ebx, 4(%ebp)
        movl    %ecx, 8(%ebp)
        movl    %edx, 12(%ebp)
        movl    %esi, 16(%ebp)
        movl    %edi, 20(%ebp)
        pushfl
        popl    %eax
        movw    %ax, 24(%ebp)
        xorl    %eax, %eax
        jmp     call_done
abandoned_call:
        popl    %ebp
        movl    $-1, %eax
call_done:
        popw    %es
        popw    %ds
        popl    %edi
        popl    %esi
        popl    %ebx
        popl    %ebp
        retl

// uint32_t DosCallShort(ax, bx, cx, dx): int 21h with AX to DX alone, for
// the services that answer in AX and the carry flag: AX in bits 0 to 15, the
// carry in bit 16, or all bits set when a critical error abandoned the call.
// Its frame is DosCall's, so that the run's handler abandons it the same way;
// the fourth argument is on the stack, above that frame.
        .globl  DosCallShort
DosCallShort:
        enter_gate %ebp
        movl    %edx, %ebx
        movl    28(%esp), %edx
        int     $0x21
        pushw   %ss
        popw    %ds
        popl    %ebp
        movzwl  %ax, %eax
        jnc     call_done
        orl     $0x10000, %eax
        jmp     call_done

// The run's critical-error handler. DOS gives AH (bit 7 clear: a disk),
// DI (the error code) and BP:SI (the device header, whose attribute word
// has bit 15 set for a character device). The failing call is abandoned:
// DOS's stack is left behind and DosCall (or DosCallShort) returns -1 on the
// program's own.
        .globl  RunCriticalErrorEntry
RunCriticalErrorEntry:
        load_data_segment %bx
        movw    %bx, %ds
        movw    %di, CriticalErrorCode
        movb    $0, CriticalErrorOnCharacterDevice
        testb   $0x80, %ah
        jz      2f
        movw    %bp, %es
        testw   $0x8000, %es:4(%si)
        jz      2f
        movb    $1, CriticalErrorOnCharacterDevice
2:      movw    %bx, %es
        movw    %bx, %ss
        movl    CallStack, %esp
        sti
        cld
        jmp     abandoned_call

// The existence probe's critical-error handler: its body marks the error,
// and DOS is told to ignore it (AL = 0). Every other register goes back to
// DOS as it came; the answer goes into the saved EAX.
        .globl  ProbeCriticalErrorEntry
ProbeCriticalErrorEntry:
        pushal
        pushw   %ds
        pushw   %es
        load_data_segment %ax
        movw    %ax, %ds
        movw    %ss, SavedStackSegment
        movl    %esp, SavedStackPointer
        movw    %ax, %es
        movw    %ax, %ss
        movl    $HandlerStackTop, %esp
        cld
        movw    %di, %ax
        movzbl  %al, %eax
        calll   ProbeCriticalError
        movw    SavedStackSegment, %ss
        movl    SavedStackPointer, %esp
        // The saved ES and DS, then EDI, ESI, EBP, ESP, EBX, EDX, ECX, EAX.
        movw    %sp, %bp
        movb    %al, 32(%bp)
        popw    %es
        popw    %ds
        popal
        iret

// Break (int 23h): returning at once lets DOS carry on.
        .globl  BreakEntry
BreakEntry:
        iret

// A processor fault's handler: the saved IP into EAX (the handler's first
// argument), then the program's segments and the handler stack. The fault
// ends the run, so nothing of the interrupted state is kept.
        .macro  enter_fault_handler
        movw    %sp, %bp
        movzwl  (%bp), %eax
        load_data_segment %bx
        movw    %bx, %ds
        movw    %bx, %es
        movw    %bx, %ss
        movl    $HandlerStackTop, %esp
        cld
        .endm

// Divide error (int 00h): on a 386 the saved IP is the faulting instruction.
        .globl  DivideErrorEntry
DivideErrorEntry:
        enter_fault_handler
        calll   DivideErrorTrap

// Overflow (int 04h, INTO): a trap, so the saved IP follows the instruction.
// Whether it struck in the program's own steps or in a support routine
// depends on where the linker put the code, and is told by the one-byte INTO
// itself: an INTO that ends the program's code is followed by support code.
        .globl  OverflowEntry
OverflowEntry:
        enter_fault_handler
        xorl    %ecx, %ecx
        leal    -1(%eax), %edx
        cmpl    $__program_text_start, %edx
        jb      3f
        cmpl    $__program_text_end, %edx
        jb      4f
3:      movl    $1, %ecx
4:      movl    %ecx, %edx
        calll   OverflowTrap

        .bss
        .globl  CriticalErrorCode, CriticalErrorOnCharacterDevice
CriticalErrorCode:
        .word   0
CriticalErrorOnCharacterDevice:
        .byte   0
        .balign 4
CallStack:
        .long   0
SavedStackPointer:
        .long   0
SavedStackSegment:
        .word   0
        .balign 4
HandlerStack:
        .skip   512
HandlerStackTop:

        .section .note.GNU-stack,"",@progbits
