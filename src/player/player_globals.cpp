#include "player/player_types.h"

PlayerState g_players[3];
int32_t g_activePlayer = 0;
int32_t g_partnerPlayer = 1;

float g_playerMotion[2][4];

// walk, jump, gravity, dash; single precision like every motion value.
const float g_characterMotion[3][4] = {
    {5.0f, 7.5f, 0.6f, 15.0f},   // CHARACTER_KO
    {4.5f, 7.25f, 0.6f, 12.5f},  // CHARACTER_VE
    {3.5f, 6.25f, 0.35f, 11.0f}, // CHARACTER_DU
};
