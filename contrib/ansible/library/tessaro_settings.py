#!/usr/bin/python3
# -*- coding: utf-8 -*-
# Sets a VARKO cash register's settings through tessaro-cli on the machine that reaches the register (the
# store's own PC), idempotently: every setting is first compared with the register by the client's --dry-run,
# and only what differs is written.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: tessaro_settings
short_description: Set a VARKO cash register's settings with tessaro-cli
description:
  - Runs C(tessaro-cli --json --dry-run) for each setting given, and the writing command only for those whose
    dry run shows a difference, so a second run with the same values changes nothing.
  - The client reads back what it wrote; the changes reported are the ones the register confirmed.
  - The settings are written one command after the other. When one fails, the task fails, and what the commands
    before it wrote is still reported (C(changed) and C(changes)), since the register keeps it.
  - Supports check mode (dry runs only, nothing is written) and diff mode (the old and new value of each key).
    Passwords (the modem password, cashier passwords in table 3, field 1, and the modem password's cell) are
    reported only as changing, never with their values.
  - The register is reached from the host the task runs on, by C(tcp), C(serial) or the configurator's saved
    link settings of the user the task runs as.
options:
  cli:
    description: The tessaro-cli program.
    type: path
    default: tessaro-cli
  tcp:
    description: The register's HOST:PORT.
    type: str
  serial:
    description: The register's serial device; exclusive with I(tcp).
    type: str
  password:
    description:
      - The mode password (at most eight digits). Passed to the client in its environment, never on its
        command line.
    type: str
  timeout:
    description: Time limit of each client run, in seconds.
    type: int
    default: 60
  network:
    description:
      - The keys of C(tessaro-cli network set); those left out keep the register's values.
      - The modem password goes in I(modem_password), so that it is kept out of logs and output.
    type: dict
    suboptions:
      interface:
        description: The interface the register reaches the network by.
        type: str
        choices: [eth0, modem]
      port:
        description: The register's own TCP port, 0 to 9999.
        type: int
      dhcp:
        description: Whether the Ethernet address is taken by DHCP; with C(false), I(ip), I(mask) and I(gateway) apply.
        type: bool
      ip:
        description: The register's static IPv4 address, dotted.
        type: str
      mask:
        description: The network mask of the static address, dotted.
        type: str
      gateway:
        description: The default gateway of the static address, dotted.
        type: str
      accessPoint:
        description: The modem's access point name (APN).
        type: str
      user:
        description: The modem's user name.
        type: str
  modem_password:
    description: The modem password, written with I(network); only whether it changes is reported.
    type: str
  ofd:
    description: The keys of C(tessaro-cli ofd set); those left out keep the register's values.
    type: dict
    suboptions:
      address:
        description: The OFD server's host name or address.
        type: str
      port:
        description: The OFD server's TCP port, 1 to 65535.
        type: int
      channel:
        description: The channel the register exchanges with the OFD by, 0 not set, 2 Ethernet, 3 WiFi, 4 GSM modem.
        type: int
        choices: [0, 2, 3, 4]
      interval:
        description: How often the register polls its fiscal storage for messages to the OFD, 100 to 60000 ms.
        type: int
      prefix:
        description: The start of the URL of the OFD's links.
        type: str
  timezone:
    description: The offset from UTC in hours, as C(tessaro-cli timezone set) takes it.
    type: int
  cells:
    description:
      - Table cells, each written as C(tessaro-cli table set) writes it.
      - A cashier's password (table 3, field 1) or the modem password's cell (table 17, row 3, field 1) is kept
        out of the task's output and reported only as changing.
    type: list
    elements: dict
    suboptions:
      table:
        description: The table number, 0 to 255.
        type: int
        required: true
      row:
        description: The row number, 0 to 255.
        type: int
        required: true
      field:
        description: The field number, 0 to 255.
        type: int
        required: true
      value:
        description: The value, in the form I(form) names; it may begin with a dash.
        type: str
        required: true
      form:
        description: How I(value) is written, C(text) in the register's code page, C(hex) as bytes, C(number) as packed BCD.
        type: str
        choices: [text, hex, number]
        default: text
      width:
        description: With C(form=number), the number of BCD bytes (a cashier's password takes 2).
        type: int
author: Norvanta
"""

EXAMPLES = r"""
- name: The store's register speaks to its OFD and names its cashier
  tessaro_settings:
    tcp: 192.168.1.50:5000
    password: "{{ register_mode_password }}"
    ofd:
      address: ofd.example.ru
      port: 7790
    cells:
      - {table: 3, row: 1, field: 2, value: "{{ cashier_name }}", form: text}
"""

RETURN = r"""
changes:
  description:
    - One entry per client command that differs (or differed), with the keys the client reports.
    - When a command fails, the entries of the commands written before it; the failed command's own entries
      when it reports what it changed.
  returned: always
  type: list
  elements: dict
  contains:
    command:
      description: The client command, such as C(ofd set) or C(table set).
      type: str
    changes:
      description:
        - The keys that differ, each with C(key) and the register's C(old) and C(new) values; a password has
          C(secret) set instead of its values.
      type: list
      elements: dict
  sample: [{"command": "ofd set", "changes": [{"key": "port", "old": 21101, "new": 7790}]}]
failed_command:
  description: The client command that failed, with its settings file or value left out.
  returned: failed
  type: str
  sample: timezone set
outcome_unknown:
  description:
    - True when the failed command's write was under way when the link went or the time ran out (client exit
      status 5); the register may hold the new values, read them to find out. C(changed) is then true.
  returned: failed
  type: bool
rc:
  description: The exit status of the failed client run (C(tessaro-cli help) lists them).
  returned: failed
  type: int
result:
  description: The JSON result of the failed client run.
  returned: failed
  type: dict
"""

import json
import os
import tempfile

from ansible.module_utils.basic import AnsibleModule


# Exit status of a client run whose write was under way when the link went or the time ran out.
OUTCOME_UNKNOWN = 5

# Cells whose value is a password: a cashier's (table 3, field 1) and the modem's (table 17, row 3, field 1).
def secret_cell(cell):
    return (cell["table"] == 3 and cell["field"] == 1) or (cell["table"], cell["row"], cell["field"]) == (17, 3, 1)


class Failure(Exception):
    def __init__(self, command, msg, rc, result=None, stdout=None, stderr=None):
        Exception.__init__(self, msg)
        self.command = command
        self.rc = rc
        self.result = result
        self.stdout = stdout
        self.stderr = stderr


def parse_output(command, rc, out, err):
    lines = [line for line in out.splitlines() if line.strip()]
    try:
        result = json.loads(lines[-1]) if lines else None
    except ValueError:
        result = None
    if not isinstance(result, dict):
        raise Failure(command, "tessaro-cli %s printed no JSON result" % command, rc, stdout=out, stderr=err)
    if rc != 0 or not result.get("ok"):
        raise Failure(command, "tessaro-cli %s: %s" % (command, result.get("error", "failed")), rc, result=result,
                      stderr=err)
    return result


class Client(object):
    def __init__(self, module):
        self.module = module
        params = module.params
        self.base = [params["cli"], "--json", "--timeout", str(params["timeout"])]
        if params["tcp"]:
            self.base += ["--tcp", params["tcp"]]
        if params["serial"]:
            self.base += ["--serial", params["serial"]]
        self.environment = {}
        if params["password"]:
            self.environment["TESSARO_PASSWORD"] = params["password"]

    def run(self, command, dry_run):
        args = self.base + (["--dry-run"] if dry_run else []) + command["words"]
        rc, out, err = self.module.run_command(args, environ_update=self.environment)
        return parse_output(command["name"], rc, out, err)


def settings_file(module, values):
    # The settings may hold the modem password: a file of this user's alone, removed when the module ends.
    handle, path = tempfile.mkstemp(suffix=".json", dir=module.tmpdir)
    with os.fdopen(handle, "w") as stream:
        json.dump(values, stream)
    return path


def given(values):
    # Suboptions left out come as None: the register keeps its value for them.
    return dict((key, value) for key, value in (values or {}).items() if value is not None)


def planned(name, options, values):
    # The command's own options, then "--": whatever follows is a value, even one that begins with dashes.
    return {"name": name, "words": name.split() + options + ["--"] + values}


def commands(module):
    params = module.params
    planned_commands = []
    if params["network"] is not None or params["modem_password"] is not None:
        network = given(params["network"])
        if params["modem_password"] is not None:
            network["password"] = params["modem_password"]
        planned_commands.append(planned("network set", [], [settings_file(module, network)]))
    if params["ofd"] is not None:
        planned_commands.append(planned("ofd set", [], [settings_file(module, given(params["ofd"]))]))
    if params["timezone"] is not None:
        planned_commands.append(planned("timezone set", [], [str(params["timezone"])]))
    for cell in params["cells"] or []:
        options = ["--" + cell["form"]]
        if cell.get("width"):
            options += ["--width", str(cell["width"])]
        planned_commands.append(planned("table set", options,
                                        [str(cell["table"]), str(cell["row"]), str(cell["field"]), cell["value"]]))
    return planned_commands


def diff_line(name, change, side):
    value = "(secret)" if change.get("secret") else json.dumps(change.get(side), ensure_ascii=False)
    return "%s %s: %s\n" % (name, change["key"], value)


def main():
    module = AnsibleModule(
        argument_spec=dict(
            cli=dict(type="path", default="tessaro-cli"),
            tcp=dict(type="str"),
            serial=dict(type="str"),
            password=dict(type="str", no_log=True),
            timeout=dict(type="int", default=60),
            network=dict(type="dict", options=dict(
                interface=dict(type="str", choices=["eth0", "modem"]),
                port=dict(type="int"),
                dhcp=dict(type="bool"),
                ip=dict(type="str"),
                mask=dict(type="str"),
                gateway=dict(type="str"),
                accessPoint=dict(type="str"),
                user=dict(type="str"),
            )),
            modem_password=dict(type="str", no_log=True),
            ofd=dict(type="dict", options=dict(
                address=dict(type="str"),
                port=dict(type="int"),
                channel=dict(type="int", choices=[0, 2, 3, 4]),
                interval=dict(type="int"),
                prefix=dict(type="str"),
            )),
            timezone=dict(type="int"),
            cells=dict(type="list", elements="dict", options=dict(
                table=dict(type="int", required=True),
                row=dict(type="int", required=True),
                field=dict(type="int", required=True),
                value=dict(type="str", required=True),
                form=dict(type="str", choices=["text", "hex", "number"], default="text"),
                width=dict(type="int"),
            )),
        ),
        mutually_exclusive=[["tcp", "serial"]],
        required_one_of=[["network", "modem_password", "ofd", "timezone", "cells"]],
        supports_check_mode=True,
    )
    # A password given as a cell value is kept out of everything the task returns and logs.
    for cell in module.params["cells"] or []:
        if secret_cell(cell):
            module.no_log_values.add(cell["value"])
    client = Client(module)
    changes = []
    before = ""
    after = ""

    def report(name, entries):
        changes.append({"command": name, "changes": entries})
        return ("".join(diff_line(name, change, "old") for change in entries),
                "".join(diff_line(name, change, "new") for change in entries))

    for command in commands(module):
        try:
            plan = client.run(command, dry_run=True)
            if not plan.get("changed"):
                continue
            # What is reported is what the register confirmed after the write; in check mode, what it would change.
            outcome = plan if module.check_mode else client.run(command, dry_run=False)
        except Failure as failure:
            # The commands before this one were written and stay written: the task failed, but changed the register.
            entries = (failure.result or {}).get("changes") or []
            if entries:
                old, new = report(command["name"], entries)
                before += old
                after += new
            unknown = failure.rc == OUTCOME_UNKNOWN
            result = dict(msg=str(failure), changed=bool(changes) or unknown, changes=changes,
                          failed_command=failure.command, outcome_unknown=unknown, rc=failure.rc)
            if failure.result is not None:
                result["result"] = failure.result
            if failure.stdout is not None:
                result["stdout"] = failure.stdout
            if failure.stderr:
                result["stderr"] = failure.stderr
            if module._diff:
                result["diff"] = {"before": before, "after": after}
            module.fail_json(**result)
        entries = outcome.get("changes", [])
        if not entries:
            continue
        old, new = report(command["name"], entries)
        before += old
        after += new
    result = dict(changed=bool(changes), changes=changes)
    if module._diff:
        result["diff"] = {"before": before, "after": after}
    module.exit_json(**result)


if __name__ == "__main__":
    main()
