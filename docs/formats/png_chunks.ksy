# The chunks of a PNG file, as the README's tour reads docs/*.png: the signature, then
# chunks of a length, a type, the data and a check value, to the end of the file.
# Written for Hexlark's tour; MIT licence, the Hexlark authors.
meta:
  id: png_chunks
  title: PNG chunks
  file-extension: png
  endian: be
seq:
  - id: signature
    contents: [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]
  - id: chunks
    type: chunk
    repeat: eos
types:
  chunk:
    seq:
      - id: length
        type: u4
      - id: kind
        type: str
        size: 4
        encoding: ASCII
      - id: body
        size: length
        type:
          switch-on: kind
          cases:
            '"IHDR"': header
      - id: crc
        type: u4
  header:
    seq:
      - id: width
        type: u4
      - id: height
        type: u4
      - id: bit_depth
        type: u1
      - id: color_type
        type: u1
      - id: compression
        type: u1
      - id: filter
        type: u1
      - id: interlace
        type: u1
