# Chunks in chunks, each body a stream of its own, as in container formats.
meta:
  id: chunks
  file-extension: chk
  endian: be
seq:
  - id: top
    type: chunk
    repeat: eos
types:
  chunk:
    seq:
      - id: tag
        type: str
        size: 4
        encoding: ASCII
      - id: len
        type: u4
      - id: body
        size: len
        type:
          switch-on: tag
          cases:
            '"LIST"': list
            '"DATA"': data
  list:
    seq:
      - id: items
        type: chunk
        repeat: eos
  data:
    seq:
      - id: count
        type: u2
      - id: values
        type: u2
        repeat: expr
        repeat-expr: count
      - id: rest
        size-eos: true
