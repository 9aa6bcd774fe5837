# The two commands of the README. Both install what is missing first.
.PHONY: play test

play:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	./build/release/app/ridgefire

test:
	@./scripts/install-deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release
	@ctest --preset release
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan
