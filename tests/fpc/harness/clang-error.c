// error: 4
int main(void)
{
    // This name has no declaration, so compilation stops here with the error the header expects.
    return undeclared_name;
}
