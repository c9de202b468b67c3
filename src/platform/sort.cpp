// The quicksort behind every sorted list of the game (monster recall, object
// lists, high scores).  It reaches the data only through the two hooks.
#include "platform/sort.h"

bool (*vek_sort_comp)(vptr u, vptr v, int a, int b) = nullptr;
void (*vek_sort_swap)(vptr u, vptr v, int a, int b) = nullptr;

namespace {

// Sorts [p, q].  The pivot is whatever element stands at index p while a
// range is partitioned; the right part is handled by the loop rather than by
// recursion, so an already sorted list costs no stack.
void vek_sort_aux(vptr u, vptr v, int p, int q)
{
	while (p < q) {
		int a = p;
		int b = q;
		for (;;) {
			// A comparison that is FALSE for equal elements would run past
			// the range; the bounds keep such a caller's data intact.
			while (b > p && !vek_sort_comp(u, v, b, p)) --b;
			while (a < q && !vek_sort_comp(u, v, p, a)) ++a;
			if (a >= b) break;
			vek_sort_swap(u, v, a, b);
			++a;
			--b;
		}
		// With a proper comparison the first exchange always moves b below
		// q; without one, this keeps the sort from recursing for ever.
		if (b >= q) b = q - 1;
		vek_sort_aux(u, v, p, b);
		p = b + 1;
	}
}

}  // namespace

void vek_sort(vptr u, vptr v, int n)
{
	vek_sort_aux(u, v, 0, n - 1);
}
