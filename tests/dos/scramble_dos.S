// The resident int 21h handler of SCRAMBLE.COM. It hands every call on to
// the handler before it; after the services KESTRUM.COM asks of DOS it then
// puts junk into each register that the interface leaves undefined, so that
// a program which reads one of them gets something no kernel promised, not
// whatever the kernel under test happened to leave there. The outputs the
// interface defines, and the flags DOS returned, stay as they came back,
// but for a carry that the service does not define: that comes back set.
// Junk is the register with every bit flipped, which agrees with the value
// DOS left in no bit. Segment registers are junked only where the interface
// says they are destroyed (59h); any value is a valid segment in real mode.
        .code16
        .text

// What a row junks, a bit for each register or half of one.
        .set    JUNK_AL, 0x0001
        .set    JUNK_AH, 0x0002
        .set    JUNK_AX, JUNK_AL | JUNK_AH
        .set    JUNK_CL, 0x0010
        .set    JUNK_DL, 0x0040
        .set    JUNK_DH, 0x0080
        .set    JUNK_DX, JUNK_DL | JUNK_DH
        .set    JUNK_SI, 0x0100
        .set    JUNK_DI, 0x0200
        .set    JUNK_BP, 0x0400
        .set    JUNK_DS, 0x0800
        .set    JUNK_ES, 0x1000
        // The service reports no failure by the carry.
        .set    JUNK_CARRY, 0x2000
        // Only when the carry comes back clear: on a failure AX is the error.
        .set    ON_SUCCESS, 0x4000
        // Whatever subfunction AL asks for.
        .set    ANY_AL, 0x8000

        .macro  row function, subfunction, junk
        .byte   \function, \subfunction
        .word   \junk
        .endm

// A row for each service KESTRUM.COM calls and comes back from (4Ch ends
// it, and passes through untouched like every other call).
Rows:
        // 06h, direct console output: nothing is returned, though DOS
        // leaves the character in AL.
        row     0x06, 0, ANY_AL | JUNK_AX | JUNK_CARRY
        // 0Ch, flush the keys, then 07h (read a key: AL) or nothing (00h).
        row     0x0C, 0, ANY_AL | JUNK_AH | JUNK_CARRY
        // 0Dh, disk reset: nothing.
        row     0x0D, 0, ANY_AL | JUNK_CARRY
        // 19h, current drive: AL.
        row     0x19, 0, ANY_AL | JUNK_AH | JUNK_CARRY
        // 25h, set a vector: nothing.
        row     0x25, 0, ANY_AL | JUNK_CARRY
        // 30h, version: AL and AH, BH the OEM's number, BL:CX a serial.
        row     0x30, 0, ANY_AL | JUNK_CARRY
        // 33h, break checking: DL the state (00h), nothing (01h).
        row     0x33, 0, ANY_AL | JUNK_CARRY
        // 35h, get a vector: ES:BX.
        row     0x35, 0, ANY_AL | JUNK_CARRY
        // 36h, free disk space: AX, BX, CX and DX, AX FFFFh for no drive.
        row     0x36, 0, ANY_AL | JUNK_CARRY
        // 3Ch and 5Bh create, 3Dh opens: AX the handle, or the error.
        row     0x3C, 0, ANY_AL
        row     0x3D, 0, ANY_AL
        row     0x5B, 0, ANY_AL
        // 3Eh, close: AX destroyed.
        row     0x3E, 0, ANY_AL | JUNK_AX | ON_SUCCESS
        // 3Fh and 40h, read and write: AX the count.
        row     0x3F, 0, ANY_AL
        row     0x40, 0, ANY_AL
        // 41h, delete: AX destroyed.
        row     0x41, 0, ANY_AL | JUNK_AX | ON_SUCCESS
        // 42h, move the file pointer: DX:AX the new position.
        row     0x42, 0, ANY_AL
        // 4400h, device information: DX the word, AX destroyed.
        row     0x44, 0x00, JUNK_AX | ON_SUCCESS
        // 4401h, set device information: nothing.
        row     0x44, 0x01, JUNK_AX | ON_SUCCESS
        // 47h, current directory: the path at DS:SI, nothing in AX.
        row     0x47, 0, ANY_AL | JUNK_AX | ON_SUCCESS
        // 4Ah, resize the memory block (the start-up's): nothing; on a
        // failure BX is the largest block there is.
        row     0x4A, 0, ANY_AL | JUNK_AX | ON_SUCCESS
        // 56h, rename: nothing.
        row     0x56, 0, ANY_AL | JUNK_AX | ON_SUCCESS
        // 59h, extended error: AX the error, BH its class, BL the action,
        // CH the locus; CL, DX, SI, DI, BP, DS and ES destroyed.
        row     0x59, 0, ANY_AL | JUNK_CL | JUNK_DX | JUNK_SI | JUNK_DI | JUNK_BP | JUNK_DS | JUNK_ES | JUNK_CARRY
        // 68h, commit: nothing.
        row     0x68, 0, ANY_AL | JUNK_AX | ON_SUCCESS
RowsEnd:

// The frame after DOS has answered: its BP, its flags, the row's junk bits,
// the caller's SI and BP, then what the caller's int pushed.
        .set    DOS_BP, 0
        .set    DOS_FLAGS, 2
        .set    ROW_JUNK, 4
        .set    CALLER_FLAGS, 14

        .macro  junk bit, instruction, operand
        testw   $\bit, ROW_JUNK(%bp)
        jz      .Lkept\@
        \instruction \operand
.Lkept\@:
        .endm

        .macro  junk_segment bit, segment
        testw   $\bit, ROW_JUNK(%bp)
        jz      .Lkept\@
        pushw   %ax
        movw    %\segment, %ax
        notw    %ax
        movw    %ax, %\segment
        popw    %ax
.Lkept\@:
        .endm

        .globl  ScrambleDos, OriginalDos
ScrambleDos:
        pushw   %bp
        movw    %sp, %bp
        pushw   %si
        movw    $Rows, %si
1:      cmpw    $RowsEnd, %si
        jae     pass_on
        cmpb    %ah, %cs:(%si)
        jne     2f
        testw   $ANY_AL, %cs:2(%si)
        jnz     found
        cmpb    %al, %cs:1(%si)
        je      found
2:      addw    $4, %si
        jmp     1b
pass_on:
        popw    %si
        popw    %bp
        ljmpw   *%cs:OriginalDos

// DOS gets the caller's registers and flags, and returns here.
found:
        pushw   %cs:2(%si)
        pushw   6(%bp)
        movw    -2(%bp), %si
        movw    (%bp), %bp
        lcallw  *%cs:OriginalDos
        pushfw
        pushw   %bp
        movw    %sp, %bp
        testw   $ON_SUCCESS, ROW_JUNK(%bp)
        jz      3f
        testw   $1, DOS_FLAGS(%bp)
        jnz     answer
3:      junk    JUNK_AL, notb, %al
        junk    JUNK_AH, notb, %ah
        junk    JUNK_CL, notb, %cl
        junk    JUNK_DL, notb, %dl
        junk    JUNK_DH, notb, %dh
        junk    JUNK_SI, notw, %si
        junk    JUNK_DI, notw, %di
        junk    JUNK_BP, notw, DOS_BP(%bp)
        junk    JUNK_CARRY, orw, "$1, DOS_FLAGS(%bp)"
        junk_segment JUNK_DS, ds
        junk_segment JUNK_ES, es
// The flags DOS returned, and the carry if junked, go back with the iret.
answer:
        pushw   DOS_FLAGS(%bp)
        popw    CALLER_FLAGS(%bp)
        popw    %bp
        addw    $8, %sp
        iretw

// The handler before this one: DOS's, or another program's.
OriginalDos:
        .word   0, 0

        .section .note.GNU-stack,"",@progbits
