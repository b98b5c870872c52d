/* Linked to run where the multiboot loader puts it, at 1 MiB, as one flat binary. */
ENTRY(start32)

SECTIONS {
    . = 1M;
    __image_start = .;
    .multiboot : { KEEP(*(.multiboot)) }
    .text : { *(.text .text.*) }
    .rodata : { *(.rodata .rodata.*) }
    .init_array : {
        __constructors_start = .;
        KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) .init_array))
        __constructors_end = .;
    }
    .data : { *(.data .data.*) }
    __data_end = .;
    .bss : {
        __bss_start = .;
        *(.bss .bss.*) *(COMMON)
        __bss_end = .;
    }
    /DISCARD/ : { *(.eh_frame*) *(.comment) *(.note*) }
}
