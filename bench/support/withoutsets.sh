#!/bin/sh
# Runs a fingerprint benchmark where the image sets are not (the folder
# KRONIVO_FINGERPRINTS names holds none): it must say so in one line that
# names that folder and how to point at the sets, and exit 77, the status
# its own test case takes as skipped.
#   withoutsets.sh PROGRAM [ARGUMENTS...]
said=$("$@" 2>&1 >/dev/null)
status=$?
printf '%s\n' "$said"
if [ "$status" -ne 77 ]; then
  echo "withoutsets: exit status $status, not 77 (skipped)"
  exit 1
fi
if [ "$(printf '%s\n' "$said" | wc -l)" -ne 1 ]; then
  echo "withoutsets: more than one line said"
  exit 1
fi
case "$said" in
*"$KRONIVO_FINGERPRINTS"*KRONIVO_FINGERPRINTS*) exit 0 ;;
esac
echo "withoutsets: the line names not both the folder looked in and KRONIVO_FINGERPRINTS"
exit 1
