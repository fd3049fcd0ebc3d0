// Pad input: the pad word of the frame turned into hold counters.
#include "shell/shell.h"

PadBits g_padBits;
int32_t g_holdDown[2], g_holdUp[2], g_holdLeft[2], g_holdRight[2];
int32_t g_holdAttack[2], g_holdJump[2], g_holdTag[2], g_holdSpecial[2], g_holdPause[2];

enum : int32_t { PAD_DOWN = 0x1, PAD_LEFT = 0x2, PAD_RIGHT = 0x4, PAD_UP = 0x8 };

void ReadPadInput(int /*padKind*/, int index) {
    g_padBits = GetPadBits(INPUT_PAD1_AND_KEYBOARD);
    if (index < 0 || index > 1) return;
    // In this order: down, up, left, right, then actions A-E.
    int32_t* counters[9] = {g_holdDown, g_holdUp,  g_holdLeft,    g_holdRight, g_holdAttack,
                            g_holdJump, g_holdTag, g_holdSpecial, g_holdPause};
    if (g_inputLock == 1) {
        for (int32_t* c : counters)
            c[index] = 0;
        return;
    }
    const int32_t masks[9] = {PAD_DOWN,         PAD_UP,           PAD_LEFT,
                              PAD_RIGHT,        g_keyMap.mask[0], g_keyMap.mask[1],
                              g_keyMap.mask[2], g_keyMap.mask[3], g_keyMap.mask[4]};
    for (int i = 0; i < 9; i++) {
        if (g_padBits & masks[i])
            counters[i][index] += 1;
        else
            counters[i][index] = 0;
    }
}

// Opposite directions held together cancel out.
bool IsDirectionHeld() {
    bool down = g_padBits & PAD_DOWN, up = g_padBits & PAD_UP;
    bool left = g_padBits & PAD_LEFT, right = g_padBits & PAD_RIGHT;
    if (down != up) return true;
    if (left != right) return true;
    return false;
}
