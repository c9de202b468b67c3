// The item prompt and lists.  (Being built: placeholders that choose
// nothing and show nothing, so the callers can link meanwhile.)
#include "objects/item_prompt.h"

bool item_tester_okay(const object_type *) { return false; }
bool get_item_okay(int) { return false; }
int scan_floor(int *, int, int, int, int) { return 0; }
bool verify_item(cptr, int) { return false; }
bool get_item_allow(int) { return true; }
void toggle_inven_equip() {}
bool get_item(int *, cptr, cptr, int) { return false; }
void show_inven() {}
void show_equip() {}
void show_floor(const int *, int) {}
void display_inven() {}
void display_equip() {}
void display_koff(int) {}
