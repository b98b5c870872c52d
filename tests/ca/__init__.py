"""A certificate authority to test against. It shares no code with the library."""
