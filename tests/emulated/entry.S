// The image's entry. A multiboot loader leaves it in 32-bit protected mode, paging off; it maps the
// first GiB one to one, enters 64-bit mode, lets programs use SSE, AVX and AVX-512 (the x87, SSE,
// AVX, opmask and ZMM states of XCR0 that the processor has) and calls imageMain. The same code
// serves the ELF image and the PE one, which the Windows compiler links.

    .set kMultibootMagic, 0x1badb002
    .set kMultibootAddresses, 1 << 16  // the header gives the load addresses: a flat binary
    .set kEfer, 0xc0000080

    .section .multiboot, "a"
    .balign 4
multibootHeader:
    .long kMultibootMagic, kMultibootAddresses, -(kMultibootMagic + kMultibootAddresses)
    .long multibootHeader, __image_start, __data_end, __bss_end, start32

    .section .bss
    .balign 4096
pml4: .skip 4096
pdpt: .skip 4096
pageDirectory: .skip 4096
stack: .skip 4 << 20
stackTop:

    .section .rodata
    .balign 8
gdt:
    .quad 0
    .quad 0x00af9a000000ffff  // 0x08: code, 64-bit
    .quad 0x00cf92000000ffff  // 0x10: data
gdtPointer:
    .word gdtPointer - gdt - 1
    .quad gdt

    .text
    .code32
    .globl start32
start32:
    cli
    cld
    mov $__bss_start, %edi  // the loader need not have cleared it
    mov $__bss_end, %ecx
    sub %edi, %ecx
    xor %eax, %eax
    rep stosb

    // PML4[0] -> PDPT[0] -> a directory of 512 pages of 2 MiB, present and writable.
    movl $pdpt + 3, pml4
    movl $pageDirectory + 3, pdpt
    xor %ecx, %ecx
1:  mov %ecx, %eax
    shl $21, %eax
    or $0x83, %eax
    mov %eax, pageDirectory(, %ecx, 8)
    inc %ecx
    cmp $512, %ecx
    jne 1b

    mov $pml4, %eax
    mov %eax, %cr3
    mov %cr4, %eax
    or $1 << 5, %eax  // PAE
    mov %eax, %cr4
    mov $kEfer, %ecx
    rdmsr
    or $1 << 8, %eax  // LME
    wrmsr
    mov %cr0, %eax
    or $1 << 31 | 1, %eax  // PG, PE
    mov %eax, %cr0
    lgdt gdtPointer
    ljmp $0x08, $start64

    .code64
start64:
    mov $0x10, %ax
    mov %ax, %ds
    mov %ax, %es
    mov %ax, %ss
    mov %ax, %fs
    mov %ax, %gs
    mov $stackTop, %rsp

    mov %cr0, %rax
    and $~(1 << 2), %rax  // EM off: no x87 emulation
    or $1 << 1, %rax      // MP
    mov %rax, %cr0
    mov %cr4, %rax
    or $1 << 9 | 1 << 10 | 1 << 18, %rax  // OSFXSR, OSXMMEXCPT, OSXSAVE
    mov %rax, %cr4
    mov $0xd, %eax  // the states that XCR0 may hold
    xor %ecx, %ecx
    cpuid
    and $0xe7, %eax
    xor %edx, %edx
    xor %ecx, %ecx
    xsetbv

#ifdef _WIN32
    sub $32, %rsp  // the shadow space that the Windows ABI gives a callee
#endif
    call imageMain
2:  hlt
    jmp 2b

#ifndef _WIN32
    .section .note.GNU-stack, "", @progbits
#endif
