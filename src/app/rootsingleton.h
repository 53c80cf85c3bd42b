#ifndef ROOTSINGLETON_H
#define ROOTSINGLETON_H

// Keeps one process-wide pointer to the application root. The first root constructed stays the instance;
// a later one never replaces it.
template<class T> class RootSingleton
{
public:
    static T *instance() { return s_instance; }

protected:
    explicit RootSingleton(T *self)
    {
        if (!s_instance)
            s_instance = self;
    }
    ~RootSingleton()
    {
        if (s_instance == static_cast<T *>(this))
            s_instance = nullptr;
    }

private:
    static inline T *s_instance = nullptr;
};

#endif // ROOTSINGLETON_H
