# Reading the generator's text tables: '//' starts a comment, blank lines are skipped.


def source_lines(path):
    """Yields (line number, stripped line) for every line of path that holds more than a comment."""
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            line = raw.split("//")[0].strip()
            if line:
                yield lineno, line
