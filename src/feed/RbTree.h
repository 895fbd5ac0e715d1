// Top-down red-black insertion over nodes kept in an array and linked by node number: node 0 is
// the sentinel (every empty link), node 1 the head whose right link is the root. Nodes are
// never removed, so node numbers can index side arrays. Shared by the symbol table and the
// quote key table; each supplies its node access and its key order through a traits object.
// Dependency rule: header only, the C++ language only.
#ifndef KD_FEED_RBTREE_H
#define KD_FEED_RBTREE_H

// T provides: int& Left(int), int& Right(int), bool Red(int), void SetRed(int, bool),
// bool Less(int) (the sought key sorts before the node's; always false for the head),
// bool Equal(int), and int NewNode(): a node holding the sought key with empty links, or 0
// when none can be had. Accessors must read the arrays afresh: NewNode may move them.
template <class T>
class RbTree {
public:
    explicit RbTree(T& t) : t_(t) {}

    int Find()
    {
        int x = t_.Right(1);
        while (x != 0 && !t_.Equal(x)) x = t_.Less(x) ? t_.Left(x) : t_.Right(x);
        return x;
    }

    // Inserts the sought key (equal keys go right) and returns the new node, or 0.
    int Insert()
    {
        x_ = p_ = g_ = gg_ = 1;
        while (x_ != 0) {
            gg_ = g_;
            g_ = p_;
            p_ = x_;
            x_ = t_.Less(x_) ? t_.Left(x_) : t_.Right(x_);
            if (x_ != 0 && t_.Red(t_.Left(x_)) && t_.Red(t_.Right(x_))) Split();
        }
        int n = t_.NewNode();
        if (n == 0) return 0;
        if (t_.Less(p_))
            t_.Left(p_) = n;
        else
            t_.Right(p_) = n;
        x_ = n;
        Split();
        t_.SetRed(t_.Right(1), false);
        return n;
    }

private:
    int Rotate(int y)
    {
        int c = t_.Less(y) ? t_.Left(y) : t_.Right(y);
        int gc;
        if (t_.Less(c)) {
            gc = t_.Left(c);
            t_.Left(c) = t_.Right(gc);
            t_.Right(gc) = c;
        } else {
            gc = t_.Right(c);
            t_.Right(c) = t_.Left(gc);
            t_.Left(gc) = c;
        }
        if (t_.Less(y))
            t_.Left(y) = gc;
        else
            t_.Right(y) = gc;
        return gc;
    }

    void Split()
    {
        t_.SetRed(x_, true);
        t_.SetRed(t_.Left(x_), false);
        t_.SetRed(t_.Right(x_), false);
        if (t_.Red(p_)) {
            t_.SetRed(g_, true);
            if (t_.Less(g_) != t_.Less(p_)) p_ = Rotate(g_);
            x_ = Rotate(gg_);
            t_.SetRed(x_, false);
        }
    }

    T& t_;
    int x_ = 1, p_ = 1, g_ = 1, gg_ = 1;
};

#endif
