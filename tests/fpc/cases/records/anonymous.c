/* Nested and anonymous members, tagless types, and struct declarations with variables. */
#include <stdio.h>

/* kind chooses which member show reads: 0 for i, 1 for d, anything else for text. */
struct value {
    int kind;
    /* Members of this unnamed union are reached straight through the struct, as v->i or v->d, and
       they share one storage slot. */
    union {
        int i;
        double d;
        char text[8];
    };
};

struct rect {
    struct {
        int x, y;
    } min, max;
    /* The tag corner, though declared inside rect, is usable on its own later, as main does with
       struct corner c. */
    struct corner {
        int x, y;
    } anchor;
    /* The four bytes r, g, b and a overlap rgba, so setting them one by one changes rgba; which
       byte lands where in rgba depends on the target's byte order. */
    union {
        struct {
            unsigned char r, g, b, a;
        };
        unsigned int rgba;
    };
};

typedef struct {
    int w, h;
} size;

struct point {
    int x, y;
} origin = {0, 0}, unit = {1, 1};

static void show(const struct value *v)
{
    switch (v->kind) {
    case 0: printf("int %d\n", v->i); break;
    case 1: printf("double %g\n", v->d); break;
    default: printf("text %s\n", v->text); break;
    }
}

int main(void)
{
    struct value vals[3] = {{0, {.i = 42}}, {.kind = 1, .d = 2.5}, {2, {.text = "anon"}}};
    for (int i = 0; i < 3; i++)
        show(&vals[i]);
    printf("sizeof value %zu\n", sizeof(struct value));
    vals[0].i = 7;
    vals[0].kind = 0;
    show(&vals[0]);

    /* The final {{0}} sets the anonymous union through its first member, the nested struct of
       bytes. */
    struct rect r = {{1, 2}, {30, 40}, {5, 6}, {{0}}};
    r.r = 0x11;
    r.g = 0x22;
    r.b = 0x33;
    r.a = 0x44;
    printf("rect (%d,%d)-(%d,%d) anchor (%d,%d) rgba %08x sizeof %zu\n", r.min.x, r.min.y, r.max.x, r.max.y,
           r.anchor.x, r.anchor.y, r.rgba, sizeof r);
    /* c is a copy, so adding 100 to c.x leaves r.anchor.x at 5. */
    struct corner c = r.anchor;
    c.x += 100;
    printf("corner %d %d\n", c.x, r.anchor.x);

    size s = {3, 4};
    size t = s;
    t.w *= 10;
    printf("size %d x %d, copy %d x %d\n", s.w, s.h, t.w, t.h);
    printf("origin (%d,%d) unit (%d,%d)\n", origin.x, origin.y, unit.x, unit.y);
    struct {
        const char *name;
        int n;
    } local = {"local", 3};
    printf("%s %d\n", local.name, local.n);
    return r.max.x + r.anchor.y + local.n; /* 30 + 6 + 3 */
}
