// A generic quicksort that touches the caller's data only through two hooks,
// so it sorts parallel arrays or anything else the hooks address.  It is not
// stable.  Every caller sets both hooks before each call.
#pragma once

#include "platform/basic_types.h"

// TRUE when element a may stand before element b (a non-strict order:
// it must be TRUE for equal elements).
extern bool (*vek_sort_comp)(vptr u, vptr v, int a, int b);
// Exchanges elements a and b.
extern void (*vek_sort_swap)(vptr u, vptr v, int a, int b);

// Sorts elements 0 to n-1.
void vek_sort(vptr u, vptr v, int n);
