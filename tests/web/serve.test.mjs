// The test server never hands out a file outside the site's folder, whatever the address says.
import { test } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { fileFor } from "./serve.mjs";

const root = "/srv/site";
test("addresses map inside the site's folder or to nothing", () => {
  const cases = [
    ["/", "/srv/site/index.html"],
    ["/moffles.wasm?v=2", "/srv/site/moffles.wasm"],
    ["/a/b/../c.js", "/srv/site/a/c.js"],
    ["/../etc/passwd", "/srv/site/etc/passwd"],  // normalised at the root, never above it
    ["/%2e%2e/%2e%2e/etc/passwd", "/srv/site/etc/passwd"],
    ["/..%2f..%2fetc%2fpasswd", "/srv/site/etc/passwd"],
    ["/%2e%2e%5c..%5cetc", null],  // a name that starts like a way up is refused
    ["/x%00.js", null],
    ["/%E0%A4%A", null],  // not UTF-8
  ];
  for (const [url, want] of cases) {
    const got = fileFor(root, url);
    assert.equal(got, want, url);
    if (got) assert.ok(!path.relative(root, got).startsWith(".."), url);
  }
});
