# The test that stands in for the browser test when configuring found no chromium or no Python 3:
# it fails, so that a missing browser cannot pass for HTML pages that show what they must.
message(FATAL_ERROR "chromium or python3 was not found when the build was configured: install "
                    "the packages of scripts/test-packages.txt (chromium), as ./test.sh does, "
                    "and configure again")
