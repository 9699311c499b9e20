/* Self-referential types: a linked list on the heap and a binary search tree. */
#include <stdio.h>
#include <stdlib.h>

struct node {
    int value;
    struct node *next;
};

struct tree {
    int key;
    struct tree *left, *right;
};

/* The forward declaration lets struct b hold a pointer to struct a before a's members are defined,
   since pointers to incomplete types are allowed. */
struct a;
struct b {
    struct a *partner;
    int id;
};
struct a {
    struct b *partner;
    int id;
};

/* Prepends a new node, so the list ends up in reverse order of the pushes: pushing 1, 4, ..., 36
   gives 36 -> 25 -> ... -> 1; the caller owns the node and must free it. */
static struct node *push(struct node *head, int v)
{
    struct node *n = malloc(sizeof *n);
    n->value = v;
    n->next = head;
    return n;
}

/* Relinks each node to its predecessor in one pass; next must be saved before head->next is
   overwritten, or the rest of the list would be lost; an empty list returns NULL. */
static struct node *reverse(struct node *head)
{
    struct node *prev = NULL;
    while (head) {
        struct node *next = head->next;
        head->next = prev;
        prev = head;
        head = next;
    }
    return prev;
}

static void printList(const struct node *n)
{
    for (; n; n = n->next)
        printf("%d%s", n->value, n->next ? " -> " : "\n");
}

/* Returns the subtree root so the caller can reassign its link; calloc zeroes left and right, so
   the new node is a leaf, and equal keys go to the right. */
static struct tree *insert(struct tree *t, int key)
{
    if (!t) {
        t = calloc(1, sizeof *t);
        t->key = key;
        return t;
    }
    if (key < t->key)
        t->left = insert(t->left, key);
    else
        t->right = insert(t->right, key);
    return t;
}

static void inorder(const struct tree *t)
{
    if (!t)
        return;
    inorder(t->left);
    printf("%d ", t->key);
    inorder(t->right);
}

/* An empty tree has depth 0 and a leaf has depth 1; here the longest paths, such as 50, 30, 40,
   35, give 4. */
static int depth(const struct tree *t)
{
    if (!t)
        return 0;
    int l = depth(t->left), r = depth(t->right);
    return 1 + (l > r ? l : r);
}

/* Children are freed before the node itself, because their pointers live inside it. */
static void freeTree(struct tree *t)
{
    if (t) {
        freeTree(t->left);
        freeTree(t->right);
        free(t);
    }
}

int main(void)
{
    struct node *list = NULL;
    for (int i = 1; i <= 6; i++)
        list = push(list, i * i);
    printList(list);
    list = reverse(list);
    printList(list);
    int sum = 0;
    /* next is read before free(list), since the node cannot be used after it is freed; the values
       sum to 1 + 4 + 9 + 16 + 25 + 36 = 91. */
    while (list) {
        struct node *next = list->next;
        sum += list->value;
        free(list);
        list = next;
    }
    printf("sum %d\n", sum);

    struct tree *root = NULL;
    int keys[] = {50, 30, 70, 20, 40, 60, 80, 35, 45, 65};
    for (unsigned i = 0; i < sizeof keys / sizeof keys[0]; i++)
        root = insert(root, keys[i]);
    inorder(root);
    printf("\ndepth %d\n", depth(root));
    /* 50's left child is 30, whose right is 40, whose left is 35. */
    printf("root->left->right->left->key %d\n", root->left->right->left->key);
    freeTree(root);

    struct a x;
    struct b y;
    x.id = 1;
    y.id = 2;
    x.partner = &y;
    y.partner = &x;
    printf("x.partner->partner->id %d\n", x.partner->partner->id);
    return sum; /* 91 */
}
