/* A small-model .COM. The code has a segment of its own: CS stays at the PSP,
   as DOS starts a .COM, and the code follows it from 0100h on. The data, the
   stack and the text memory share a second segment of at most 64 KB (DS = ES
   = SS), which begins in the paragraph that follows the code. The
   zero-initialised data comes last and is not stored in the file; the stack
   of 3 KB lies above it. The start-up code keeps that much memory and gives
   the rest back to DOS. */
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
  /* The data are stored from the first paragraph after the code. Their
     segment starts one paragraph before them (over the code's last bytes),
     so that no object lies at offset 0, the null pointer. */
  __code_end = .;
  __data_load = ALIGN(16);
  __data_paragraph = (__data_load - 0x10) / 16;
  .rodata 0x10 : AT(__data_load) { *(.rodata .rodata.*) }
  .data : AT(__data_load + ADDR(.data) - 0x10) { *(.data .data.*) }
  /* Buffers whose bytes are always written before they are read: the
     start-up code does not spend time clearing them. */
  .noinit (NOLOAD) : { *(.bss.noinit) }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  __stack_top = ALIGN(__bss_end, 16) + 3072;
  /* The memory the program keeps, in paragraphs from the PSP on. */
  __program_paragraphs = __data_paragraph + __stack_top / 16;
  /* Tables the linker makes for position-independent code, which this
     program has none of. */
  .unused (NOLOAD) : { *(.got) *(.got.plt) *(.igot.plt) *(.iplt) *(.rel.*) }
  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) }
}

ASSERT(SIZEOF(.unused) == 0, "KESTRUM.COM must have no position-independent code")
ASSERT(__data_load <= 0x10000, "the code of KESTRUM.COM passes its 64 KB segment")
/* Below FFF0h, so that the stack pointer never wraps: the code addresses
   the stack through all of ESP. */
ASSERT(__stack_top <= 0xFFF0, "the data and the 3 KB stack of KESTRUM.COM pass their 64 KB segment")
