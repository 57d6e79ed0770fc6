#pragma once

namespace engine {

class Node;

/// The node whose per-frame update, timer or action the scheduler is running right now (null
/// between them). A game can ask it who caused an effect without threading the cause through
/// every call-back, for example to credit an effect to the node that launched it.
class RunningNode
{
public:
    static Node* current() { return s_current; }

    /// Marks `node` as running for the scope's lifetime; scopes nest.
    class Scope
    {
    public:
        explicit Scope(Node* node) : m_previous(s_current) { s_current = node; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Node* m_previous;
    };

private:
    static inline Node* s_current = nullptr;
};

} // namespace engine
