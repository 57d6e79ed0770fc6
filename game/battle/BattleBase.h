#pragma once

class BattleGrid;

namespace engine {
class Node;
class Sprite;
} // namespace engine

/// The base the enemies run at: its sprite on the battle layer, its idle ticks and the pictures of
/// its damage. The scene owns it and tells it where to stand and when it is hit; it knows nothing
/// of the scene, so the calls run one way only.
class BattleBase
{
public:
    /// Builds the base sprite on `layer` at `cell` (the last point of the last path), as a child
    /// with `zOrder` and `tag`, and starts its idle ticks.
    void build(engine::Node* layer, const BattleGrid& grid, int cell, int zOrder, int tag);
    /// One enemy reached the base (a boss hits twice): plays the hit, counts the damage in
    /// baseDamage and the statistics of `wave`. True when the base has fallen.
    bool hit(bool isBoss, int wave);

private:
    void playIdle();
    engine::Sprite* sprite() const;

    engine::Node* m_layer = nullptr; // the battle layer; the base sprite is found there by tag
    int m_tag = 0;
};
