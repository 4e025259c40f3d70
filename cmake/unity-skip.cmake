# Source files (relative to the top of the tree) compiled on their own in a unity build: a
# clash with another file of their batch that cmake/unity-groups.py does not see (the batches
# are made anew at each cmake run, so a new file-local name needs a fresh cmake run first).
set(RIX_UNITY_SKIP
)
