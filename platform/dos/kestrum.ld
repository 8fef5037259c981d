/* A tiny-model .COM: code, data and stack in one 64 KB segment, loaded at
   0100h after the PSP. The zero-initialised data comes last and is not
   stored in the file; the stack takes the top of the segment. */
OUTPUT_FORMAT(elf32-i386)
OUTPUT_ARCH(i386)
ENTRY(_start)

SECTIONS
{
  . = 0x100;
  .text : {
    *(.startup)
    /* The program's own steps, apart from the support routines, so that an
       overflow trap can tell where it struck. The build puts them in this
       section (KESTRUM_DOS_OWN_CODE in dos.cmake). */
    __program_text_start = .;
    *(.text_program)
    __program_text_end = .;
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  .data : { *(.data .data.*) }
  /* Buffers whose bytes are always written before they are read: the
     start-up code does not spend time clearing them. */
  .noinit (NOLOAD) : { *(.bss.noinit) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  __stack_top = 0xFFFC;
  /* The PSP's command tail, at the start of the segment. */
  ProgramCommandTail = 0x80;
  /* Tables the linker makes for position-independent code, which this
     program has none of. */
  .unused (NOLOAD) : { *(.got) *(.got.plt) *(.igot.plt) *(.iplt) *(.rel.*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.unused) == 0, "KESTRUM.COM must have no position-independent code")
ASSERT(__bss_end <= 0x10000 - 3072, "KESTRUM.COM leaves less than 3 KB for its stack")
