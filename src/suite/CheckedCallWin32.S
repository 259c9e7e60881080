/* int checked_call(void* fn, int count, const unsigned* args, unsigned* result)
 *
 * Calls fn with count 32-bit arguments, pushed right to left, stores its result and returns the bytes
 * the call left on the stack: 0 when the callee removed its arguments (the Windows API convention),
 * 4 * count when it did not. The stack is put right again either way. */
    .text
    .globl _checked_call
_checked_call:
    push %ebp
    mov %esp, %ebp
    push %esi
    push %edi
    push %ebx
    mov 8(%ebp), %eax
    mov 12(%ebp), %ecx
    mov 16(%ebp), %esi
    mov %esp, %edi          /* kept by every callee */
1:  test %ecx, %ecx
    jz 2f
    dec %ecx
    pushl (%esi,%ecx,4)
    jmp 1b
2:  call *%eax
    mov 20(%ebp), %ecx
    mov %eax, (%ecx)
    mov %edi, %eax
    sub %esp, %eax
    mov %edi, %esp
    pop %ebx
    pop %edi
    pop %esi
    pop %ebp
    ret
