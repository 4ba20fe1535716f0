// The translation unit that makes the precompiled header every target of ours shares.
