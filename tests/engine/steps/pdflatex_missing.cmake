# The test that stands in for the LaTeX compile test when configuring found no pdflatex: it fails,
# so that a missing TeX installation cannot pass for a LaTeX form that compiles.
message(FATAL_ERROR "pdflatex was not found when the build was configured: install the packages "
                    "of scripts/test-packages.txt (texlive-latex-base), as ./test.sh does, and "
                    "configure again")
