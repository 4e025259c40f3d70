# Cases that run in a process of their own also in a whole run (GoogleTest filter patterns,
# Suite.Case), each with the reason. Every other case shares its process with a few dozen
# others of its executable (cmake/test-shards.py).
set(RIX_TEST_ALONE
)
