// Projections: the effect types (GF_*) and flags (PROJECT_*) that every
// bolt, beam, ball, breath and area effect passes to project.
//
// Effect types run from 0 to 59; 0, 1 and 40 are produced by nothing and
// have no effect.  The projection source is -1 for the player, a monster
// index for a monster, or 0 for none.
#pragma once

#include "platform/basic_types.h"

// Effect types.
inline constexpr int GF_ARROW = 2;
inline constexpr int GF_MISSILE = 3;
inline constexpr int GF_MANA = 4;
inline constexpr int GF_HOLY_ORB = 5;
inline constexpr int GF_LITE_WEAK = 6;
inline constexpr int GF_DARK_WEAK = 7;
inline constexpr int GF_WATER = 8;
inline constexpr int GF_PLASMA = 9;
inline constexpr int GF_EXPLOSION = 10;
inline constexpr int GF_ICE = 11;
inline constexpr int GF_GRAVITY = 12;
inline constexpr int GF_INERTIA = 13;
inline constexpr int GF_FORCE = 14;
inline constexpr int GF_TIME = 15;
inline constexpr int GF_ACID = 16;
inline constexpr int GF_ELEC = 17;
inline constexpr int GF_FIRE = 18;
inline constexpr int GF_COLD = 19;
inline constexpr int GF_POIS = 20;
inline constexpr int GF_RADIATION = 21;
inline constexpr int GF_LITE = 22;
inline constexpr int GF_DARK = 23;
inline constexpr int GF_SILENCE = 24;
inline constexpr int GF_CONFUSION = 25;
inline constexpr int GF_SOUND = 26;
inline constexpr int GF_SHARDS = 27;
inline constexpr int GF_NEXUS = 28;
inline constexpr int GF_NETHER = 29;
inline constexpr int GF_CHAOS = 30;
inline constexpr int GF_DISENCHANT = 31;
inline constexpr int GF_STUN = 32;
inline constexpr int GF_KILL_WALL = 33;
inline constexpr int GF_KILL_DOOR = 34;
inline constexpr int GF_KILL_TRAP = 35;
inline constexpr int GF_MAKE_WALL = 36;
inline constexpr int GF_MAKE_DOOR = 37;
inline constexpr int GF_MAKE_TRAP = 38;
inline constexpr int GF_SWAMP = 39;
inline constexpr int GF_AWAY_UNDEAD = 41;
inline constexpr int GF_AWAY_EVIL = 42;
inline constexpr int GF_AWAY_ALL = 43;
inline constexpr int GF_TURN_UNDEAD = 44;
inline constexpr int GF_TURN_EVIL = 45;
inline constexpr int GF_TURN_ALL = 46;
inline constexpr int GF_DISP_UNDEAD = 47;
inline constexpr int GF_DISP_EVIL = 48;
inline constexpr int GF_DISP_ALL = 49;
inline constexpr int GF_KNOCKBACK = 50;
inline constexpr int GF_CLONE = 51;
inline constexpr int GF_POLY = 52;
inline constexpr int GF_HEAL = 53;
inline constexpr int GF_SPEED = 54;
inline constexpr int GF_SLOW = 55;
inline constexpr int GF_CONFUSE = 56;
inline constexpr int GF_SLEEP = 57;
inline constexpr int GF_DRAIN_LIFE = 58;
inline constexpr int GF_MAKE_GLYPH = 59;

// Projection flags (bits).
inline constexpr int PROJECT_JUMP = 0x01; // start at the target grid
inline constexpr int PROJECT_BEAM = 0x02; // affect every grid of the path
inline constexpr int PROJECT_THRU = 0x04; // go on past the target
inline constexpr int PROJECT_STOP = 0x08; // stop at the first monster
inline constexpr int PROJECT_GRID = 0x10; // terrain pass
inline constexpr int PROJECT_ITEM = 0x20; // object pass
inline constexpr int PROJECT_KILL = 0x40; // monster and player passes
inline constexpr int PROJECT_HIDE = 0x80; // no animation


// The most grids a projection's path may take, the largest blast radius the
// engine serves (a larger one is taken as this), and the capacity of its
// list of affected grids: the path and the whole disc of the largest blast
// always fit.
inline constexpr int PROJECT_PATH_MAX = 18;
inline constexpr int PROJECT_RAD_MAX = 15;
inline constexpr int PROJECT_GRIDS_MAX = 1024;

// Fires a projection from who (-1 the player, a monster index, 0 none) at
// (y, x) with blast radius rad; TRUE when the player noticed any effect.
// Safe to call again from inside its own effects: a nested projection
// leaves the counters below as the outer one had them.
bool project(int who, int rad, int y, int x, int dam, int typ, int flg);

// Test seam: when set, shown every projection before it is served.
extern void (*project_watch)(int who, int rad, int y, int x, int dam, int typ, int flg);

// The picture (attribute in the high byte, character in the low) of one
// animation step from (y, x) to (ny, nx); the same grid twice gives the
// blast picture.
u16b bolt_pict(int y, int x, int ny, int nx, int typ);

// The passes of one projection on one grid, r grids from the blast centre:
// its terrain, its objects and the player standing there.  Each is TRUE
// when the player noticed an effect.
bool project_f(int who, int r, int y, int x, int dam, int typ);
bool project_o(int who, int r, int y, int x, int dam, int typ);
bool project_p(int who, int r, int y, int x, int dam, int typ);

// The monsters the current projection's monster pass affected, and the grid
// of the last of them; project zeroes them before that pass and project_m
// counts.
extern int project_m_n;
extern int project_m_y;
extern int project_m_x;
