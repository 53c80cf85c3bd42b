#!/usr/bin/env bash
# The Ansible module against a simulator, through the example playbook with Debian's ansible-core on localhost:
# check mode reports a change and writes nothing, the first run changes the register and says so, the second
# run changes nothing; a task that fails after a write still reports the write, a value may begin with dashes,
# a cashier's password shows only as changed, and ansible-doc reads the module's documentation.
# Arguments: the source folder, tessaro-cli, tessaro-sim.
set -euo pipefail
src=$1 cli=$2 sim=$3
command -v ansible-playbook >/dev/null || { echo "ansible-playbook is missing: scripts/install-deps.sh installs it" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tst_ansible.XXXXXX")
sim_pid=
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Ansible writes its temporary files under HOME unless told otherwise: everything stays in this run's folder.
export HOME="$work/home" ANSIBLE_LOCAL_TEMP="$work/ansible-local" ANSIBLE_REMOTE_TEMP="$work/ansible-remote"
# A configuration of its own, so that no ansible.cfg of the machine or of the working folder applies.
# The module's result of each run goes to a file by the tree callback (ansible-core has no JSON stdout callback).
export ANSIBLE_CONFIG="$work/ansible.cfg" ANSIBLE_NOCOLOR=1 ANSIBLE_CALLBACKS_ENABLED=tree
mkdir -p "$HOME"
printf '[defaults]\nretry_files_enabled = False\n' >"$ANSIBLE_CONFIG"

"$sim" --tcp 127.0.0.1:0 >"$work/sim.out" &
sim_pid=$!
address=
for _ in $(seq 1 100); do
    address=$(sed -n 's/^tcp \(127\.0\.0\.1:[0-9][0-9]*\)$/\1/p' "$work/sim.out" 2>/dev/null | head -n 1 || true)
    [ -n "$address" ] && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "the simulator did not start" >&2; exit 1; }
    sleep 0.1
done
[ -n "$address" ] || { echo "the simulator did not report its port" >&2; exit 1; }

cat >"$work/inventory.ini" <<EOF
[stores]
localhost ansible_connection=local ansible_python_interpreter=/usr/bin/python3 tessaro_cli=$cli register_tcp=$address register_timezone=7 ofd_address=ofd.store-17.test ofd_port=7791 cashier_name="Кассир Анна"
EOF

# The register's settings as the client reads them, one line.
settings() {
    "$cli" --tcp "$address" --json ofd get | python3 -c 'import json,sys; d=json.load(sys.stdin); print(d["address"], d["port"])'
    "$cli" --tcp "$address" --json timezone get | python3 -c 'import json,sys; print(json.load(sys.stdin)["offset"])'
    "$cli" --tcp "$address" --json table get 3 1 2 --text | python3 -c 'import json,sys; print(json.load(sys.stdin)["value"])'
}

# Runs the example playbook; prints the number of changed tasks from its recap and the keys the module reports
# as changed, and fails when a task failed.
play() {
    rm -rf "$work/tree"
    ANSIBLE_CALLBACK_TREE_DIR="$work/tree" ansible-playbook -i "$work/inventory.ini" \
        "$src/contrib/ansible/register-settings.yml" --diff "$@" >"$work/play.out" ||
        { cat "$work/play.out" >&2; return 1; }
    python3 - "$work/play.out" "$work/tree/localhost" <<'EOF'
import json, re, sys
recap = re.search(r"^localhost\s+:\s+ok=\d+\s+changed=(\d+)\s+unreachable=0\s+failed=0", open(sys.argv[1]).read(), re.M)
assert recap, "no recap of a run without failures"
result = json.load(open(sys.argv[2]))
keys = sorted(c["command"] + ":" + e["key"] for c in result["changes"] for e in c["changes"])
print("changed=%s" % recap.group(1), " ".join(keys))
if result["changed"]:
    # Diff mode shows the old and new value of what changes.
    assert "\n+ofd set port: 7791\n" in open(sys.argv[1]).read(), "no diff of the port"
EOF
}

expect() {
    if [ "$1" != "$2" ]; then
        printf '%s\n  expected: %s\n  got:      %s\n' "$3" "$2" "$1" >&2
        exit 1
    fi
    echo "ok - $3: $1"
}

# Each step's output is taken apart from the comparison, so that a failing step ends the test (set -e).
before=$(settings)
all_keys="changed=1 ofd set:address ofd set:port table set:(3,1,2) timezone set:offset"
got=$(play --check)
expect "$got" "$all_keys" "check mode reports what would change"
got=$(settings)
expect "$got" "$before" "check mode wrote nothing"
got=$(play)
expect "$got" "$all_keys" "the first run changes the register"
got=$(settings)
expect "$got" "$(printf 'ofd.store-17.test 7791\n7\nКассир Анна')" "the register holds the play's values"
got=$(play)
expect "$got" "changed=0 " "the second run changes nothing"
got=$(play --check)
expect "$got" "changed=0 " "check mode after the run finds nothing to change"

# Every option and return value is documented: ansible-doc refuses a module with one undescribed.
ansible-doc -M "$src/contrib/ansible/library" tessaro_settings >"$work/doc.out" ||
    { echo "ansible-doc cannot read the module's documentation" >&2; exit 1; }
for name in accessPoint prefix width failed_command outcome_unknown; do
    grep -q "$name" "$work/doc.out" || { echo "ansible-doc does not describe $name" >&2; exit 1; }
done
echo "ok - ansible-doc describes every option and return value"

# A task of its own beside the example playbook: the module found through ANSIBLE_LIBRARY.
task() {
    cat >"$work/task.yml" <<EOT
- hosts: stores
  gather_facts: false
  tasks:
    - tessaro_settings:
        cli: "{{ tessaro_cli }}"
        tcp: "{{ register_tcp }}"
$(sed 's/^/        /')
EOT
    rm -rf "$work/tree"
    ANSIBLE_LIBRARY="$src/contrib/ansible/library" ANSIBLE_CALLBACK_TREE_DIR="$work/tree" \
        ansible-playbook -i "$work/inventory.ini" "$work/task.yml" --diff >"$work/play.out" 2>&1
}
field() {
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1])); print(eval(sys.argv[2], {}, {"r": r}))' \
        "$work/tree/localhost" "$1"
}

# A write that fails after another was written: the task fails, but says what it changed.
status=0
task <<'EOT' || status=$?
ofd: {port: 7796}
timezone: 1
EOT
expect "$status" "2" "a failing write fails the task"
got=$(field '(r["changed"], r["failed_command"], [e["key"] for c in r["changes"] for e in c["changes"]])')
expect "$got" "(True, 'timezone set', ['port'])" "the failed task reports what was written before it"
got=$("$cli" --tcp "$address" --json ofd get | python3 -c 'import json,sys; print(json.load(sys.stdin)["port"])')
expect "$got" "7796" "what was written before the failure is in the register"

# A value beginning with dashes is a value; a cashier's password is never shown, only that it changes.
task <<'EOT' || { cat "$work/play.out" >&2; exit 1; }
cells:
  - {table: 3, row: 2, field: 2, value: "--Ivanov--", form: text}
  - {table: 3, row: 2, field: 1, value: "4711", form: number, width: 4}
EOT
got=$(field '[(c["command"], e) for c in r["changes"] for e in c["changes"] if "secret" in e]')
expect "$got" "[('table set', {'key': '(3,2,1)', 'secret': True})]" "a cashier's password is reported as changed, without its value"
if grep -q 4711 "$work/play.out" "$work/tree/localhost"; then
    echo "the cashier's password is in the task's output" >&2
    exit 1
fi
echo "ok - the cashier's password is in neither the diff nor the result"
got=$("$cli" --tcp "$address" --json table get 3 2 2 --text | python3 -c 'import json,sys; print(json.load(sys.stdin)["value"])')
expect "$got" "--Ivanov--" "a value beginning with dashes is written as it is"
