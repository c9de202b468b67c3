// Keeps a global of the game as a test found it: the guard copies the
// global when it is made and copies it back when it goes, however the test
// ends (a failed ASSERT included).  The game keeps its state in globals and
// the whole suite may run as one shuffled process, so whatever a test
// changes must be put back.
//
//   GlobalGuard keep_limits(z_info, &limits_);   // saved, then set
//   GlobalGuard keep_colours(vesklar_color_table);  // arrays too
//   GlobalGuard<decltype(m_max)> keep_m_max_{m_max};  // a member names its type
//
// Guards made as members of a fixture restore in the reverse order of their
// declaration, after TearDown.  The state that belongs together has a guard
// of guards beside its fixture: LevelGuard (grid_fixture.h), RandGuard
// (scripted_rand.h), KeyReaderGuard (headless_term.h), DataHeadsGuard and
// StartUpGuard (info_fixture.h); the library paths, strings the game owns,
// have LibPathsGuard (temp_lib.h).
#pragma once

#include <cstring>
#include <type_traits>

template <class T>
class GlobalGuard {
	static_assert(!std::is_array_v<T> || std::is_trivially_copyable_v<std::remove_all_extents_t<T>>,
	              "an array global is copied byte for byte");

public:
	explicit GlobalGuard(T &global) : global_(global) { copy(saved_, global_); }
	// Saves the global, then gives it a value for the length of the guard.
	template <class V>
		requires(!std::is_array_v<T>)
	GlobalGuard(T &global, V &&value) : GlobalGuard(global)
	{
		global_ = static_cast<V &&>(value);
	}
	~GlobalGuard() { copy(global_, saved_); }

	GlobalGuard(const GlobalGuard &) = delete;
	GlobalGuard &operator=(const GlobalGuard &) = delete;

	// The value the global had when the guard was made.
	const T &saved() const { return saved_; }

private:
	static void copy(T &to, const T &from)
	{
		if constexpr (std::is_array_v<T>)
			std::memcpy(&to, &from, sizeof(T));
		else
			to = from;
	}

	T &global_;
	T saved_{};
};

template <class T>
GlobalGuard(T &) -> GlobalGuard<T>;
template <class T, class V>
GlobalGuard(T &, V &&) -> GlobalGuard<T>;
