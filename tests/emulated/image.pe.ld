/* image.ld's layout for the PE image that the Windows compiler links: its sections start a page
   above the image base, past the PE headers, and so does the flat binary that objcopy makes of it.
   PE keeps the constructors in .ctors; its tables for unwinding are of no use here. */
ENTRY(start32)

SECTIONS {
    . = __image_base__ + 0x1000;
    __image_start = .;
    .text : { KEEP(*(.multiboot)) *(.text .text.* .text$*) }
    .rdata : { *(.rdata .rdata$* .rodata .rodata.*) }
    .ctors : {
        __constructors_start = .;
        KEEP(*(.ctors .ctors.*))
        __constructors_end = .;
    }
    .data : { *(.data .data.* .data$*) }
    __data_end = .;
    .bss : {
        __bss_start = .;
        *(.bss .bss.* .bss$*) *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.pdata*) *(.xdata*) }
}
