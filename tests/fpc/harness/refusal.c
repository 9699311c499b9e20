// refuse: 4:5
int main(void)
{
    // Inline assembly, the place where the header expects the refusal.
    __asm__("nop");
    return 0;
}
