#pragma once
// Custom representations that every control of one kind and size draws alike (a thumb
// wheel's bevel and the shading of its edges): made once and shown in the display lists
// of up to MaxUsers controls each, so that a panel of a thousand wheels keeps a few
// dozen of them instead of a thousand.
//
// A shared representation is never changed once made. What follows the system colours
// names colour-map entries, which every viewer resolves with its own map when it draws.
//
// Acquire gives a representation to show for a key, Release gives it back; the last
// Release destroys it, which takes it out of every display list that still shows it.
// The users of one representation are bounded because each display list that shows it is
// recorded in it (ZEL2DRep): adding and removing one stays cheap however many controls
// there are. A representation that has room again after a Release takes the next user of
// its key, so controls made and destroyed in turn do not leave half-empty ones behind.
//
// For the user-interface thread, like the viewers that show them.
#include <compare>
#include <string_view>

class ZEL2DCustomRep;

class ZELRbaSharedRep
{
public:
    static constexpr int MaxUsers = 64;

    struct Key
    {
        std::string_view look; // what is drawn, by a name of static storage ("wheel bevel")
        int width = 0;
        int height = 0;
        int extra = 0; // whatever else the drawing depends on
        auto operator<=>(const Key&) const = default;
    };

    // A representation for `key` that has room for one more user, or the one `build`
    // makes (`build` returns a new ZEL2DCustomRep*, or null, which gives null).
    template <class Build>
    static ZEL2DCustomRep* Acquire(const Key& key, Build build)
    {
        if (ZEL2DCustomRep* rep = Join(key))
            return rep;
        return Keep(key, build());
    }
    // Gives back a representation from Acquire; anything else is left alone.
    static void Release(ZEL2DCustomRep* rep);
    // How many users hold `rep` (0 for one that is not shared).
    static int GetUserCount(const ZEL2DCustomRep* rep);

private:
    static ZEL2DCustomRep* Join(const Key& key);
    static ZEL2DCustomRep* Keep(const Key& key, ZEL2DCustomRep* rep);
};
