# A table of offsets, each entry's section read where its offset points, as an
# executable's section headers are.
meta:
  id: sections
  endian: le
seq:
  - id: magic
    contents: "SEC1"
  - id: count
    type: u4
  - id: entries
    type: entry
    repeat: expr
    repeat-expr: count
types:
  entry:
    seq:
      - id: offset
        type: u8
      - id: size
        type: u4
      - id: kind
        type: u4
    instances:
      body:
        pos: offset
        size: size
        type: section
  section:
    seq:
      - id: tag
        type: u4
      - id: words
        type: u4
        repeat: expr
        repeat-expr: 8
      - id: data
        size-eos: true
