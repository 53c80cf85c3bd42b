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
  - Supports check mode (dry runs only, nothing is written) and diff mode (the old and new value of each key).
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
      interface: {type: str, choices: [eth0, modem]}
      port: {type: int}
      dhcp: {type: bool}
      ip: {type: str}
      mask: {type: str}
      gateway: {type: str}
      accessPoint: {type: str}
      user: {type: str}
  modem_password:
    description: The modem password, written with I(network); only whether it changes is reported.
    type: str
  ofd:
    description: The keys of C(tessaro-cli ofd set); those left out keep the register's values.
    type: dict
    suboptions:
      address: {type: str}
      port: {type: int}
      channel: {type: int, choices: [0, 2, 3, 4]}
      interval: {type: int}
      prefix: {type: str}
  timezone:
    description: The offset from UTC in hours, as C(tessaro-cli timezone set) takes it.
    type: int
  cells:
    description: Table cells, each written as C(tessaro-cli table set) writes it.
    type: list
    elements: dict
    suboptions:
      table: {type: int, required: true}
      row: {type: int, required: true}
      field: {type: int, required: true}
      value: {type: str, required: true}
      form: {type: str, choices: [text, hex, number], default: text}
      width: {type: int}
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
  description: One entry per client command that differs (or differed), with the keys the client reports.
  returned: always
  type: list
  elements: dict
  sample: [{"command": "ofd set", "changes": [{"key": "port", "old": 21101, "new": 7790}]}]
"""

import json
import os
import tempfile

from ansible.module_utils.basic import AnsibleModule


def parse_output(module, command, rc, out, err):
    lines = [line for line in out.splitlines() if line.strip()]
    try:
        result = json.loads(lines[-1]) if lines else None
    except ValueError:
        result = None
    if not isinstance(result, dict):
        module.fail_json(msg="tessaro-cli %s printed no JSON result" % command, rc=rc, stdout=out, stderr=err)
    if rc != 0 or not result.get("ok"):
        module.fail_json(msg="tessaro-cli %s: %s" % (command, result.get("error", "failed")), rc=rc,
                         result=result, stderr=err)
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

    def run(self, words, dry_run):
        args = self.base + (["--dry-run"] if dry_run else []) + words
        rc, out, err = self.module.run_command(args, environ_update=self.environment)
        return parse_output(self.module, " ".join(words[:2]), rc, out, err)


def settings_file(module, values):
    # The settings may hold the modem password: a file of this user's alone, removed when the module ends.
    handle, path = tempfile.mkstemp(suffix=".json", dir=module.tmpdir)
    with os.fdopen(handle, "w") as stream:
        json.dump(values, stream)
    return path


def given(values):
    # Suboptions left out come as None: the register keeps its value for them.
    return dict((key, value) for key, value in (values or {}).items() if value is not None)


def commands(module):
    params = module.params
    planned = []
    if params["network"] is not None or params["modem_password"] is not None:
        network = given(params["network"])
        if params["modem_password"] is not None:
            network["password"] = params["modem_password"]
        planned.append(["network", "set", settings_file(module, network)])
    if params["ofd"] is not None:
        planned.append(["ofd", "set", settings_file(module, given(params["ofd"]))])
    if params["timezone"] is not None:
        planned.append(["timezone", "set", str(params["timezone"])])
    for cell in params["cells"] or []:
        words = ["table", "set", str(cell["table"]), str(cell["row"]), str(cell["field"]), cell["value"],
                 "--" + cell["form"]]
        if cell.get("width"):
            words += ["--width", str(cell["width"])]
        planned.append(words)
    return planned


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
    client = Client(module)
    changes = []
    before = ""
    after = ""
    for words in commands(module):
        name = " ".join(words[:2])
        plan = client.run(words, dry_run=True)
        if not plan.get("changed"):
            continue
        # What is reported is what the register confirmed after the write; in check mode, what it would change.
        outcome = plan if module.check_mode else client.run(words, dry_run=False)
        entries = outcome.get("changes", [])
        if not entries:
            continue
        changes.append({"command": name, "changes": entries})
        before += "".join(diff_line(name, change, "old") for change in entries)
        after += "".join(diff_line(name, change, "new") for change in entries)
    result = dict(changed=bool(changes), changes=changes)
    if module._diff:
        result["diff"] = {"before": before, "after": after}
    module.exit_json(**result)


if __name__ == "__main__":
    main()
