// Parses a file with a generated parser and visits every field, the instances too, as a
// full print of the tree does; prints how many fields it saw.
//   node js-run.js PARSER.js TYPE FILE
const fs = require("fs");
const path = require("path");
const KaitaiStream = require("kaitai-struct/KaitaiStream");
const [moduleFile, typeName, dataFile] = process.argv.slice(2);
const Type = require(path.resolve(moduleFile))[typeName];
let fields = 0;
function visit(v) {
    if (v instanceof Uint8Array || v === null || typeof v !== "object") {
        fields++;
        return;
    }
    if (Array.isArray(v)) {
        for (const e of v) visit(e);
        return;
    }
    for (const k of Object.keys(v)) if (!k.startsWith("_")) visit(v[k]);
    const proto = Object.getPrototypeOf(v);
    for (const k of Object.getOwnPropertyNames(proto)) {
        const d = Object.getOwnPropertyDescriptor(proto, k);
        if (d && d.get && !k.startsWith("_")) visit(v[k]);
    }
}
visit(new Type(new KaitaiStream(fs.readFileSync(dataFile))));
console.log(fields + " fields");
