#!/bin/sh
# Runs one Java VM test (the command line after this script's name) and fails
# when the VM fails, when -Xcheck:jni reports any JNI misuse (a warning is a
# failure too), or when the library's native entry wrote no line.
out=$("$@" 2>&1)
rc=$?
printf '%s\n' "$out"
[ "$rc" -eq 0 ] || exit "$rc"
if printf '%s\n' "$out" | grep -q -e 'WARNING in native method' -e 'FATAL ERROR in native method' -e '^WARNING: JNI'; then
  echo "run_jvm_test: -Xcheck:jni reported JNI misuse"
  exit 1
fi
printf '%s\n' "$out" | grep -q '^D/main: ' || { echo "run_jvm_test: no line from the native entry"; exit 1; }
