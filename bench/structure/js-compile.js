// Compiles a format (given as the JSON of its YAML) to a JavaScript parser with the
// reference compiler, writing the parser's files into a folder.
//   node js-compile.js FORMAT.json OUT_FOLDER
const fs = require("fs");
const compiler = require("kaitai-struct-compiler");
const [format, outDir] = process.argv.slice(2);
compiler.compile("javascript", JSON.parse(fs.readFileSync(format, "utf8")), null, false).then((files) => {
    for (const [name, text] of Object.entries(files)) fs.writeFileSync(outDir + "/" + name, text);
});
