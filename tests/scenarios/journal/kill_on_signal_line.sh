#!/bin/sh
# Runs the command given as arguments and kills it with SIGKILL as soon as it prints the line
# "kill-now", as the system kills an app: no clean-up, no flush, no exit handlers.
set -u
pipe_dir=$(mktemp -d)
mkfifo "$pipe_dir/out"
"$@" > "$pipe_dir/out" 2>/dev/null &
pid=$!
while read -r line; do
    if [ "$line" = "kill-now" ]; then
        kill -KILL "$pid"
        break
    fi
done < "$pipe_dir/out"
wait "$pid"
status=$?
rm -rf "$pipe_dir"
echo "exit status $status"
