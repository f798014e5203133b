# A long array of small records, as a capture of messages is.
meta:
  id: records
  file-extension: rec
  endian: le
seq:
  - id: magic
    contents: "REC1"
  - id: records
    type: record
    repeat: eos
types:
  record:
    seq:
      - id: time
        type: u8
      - id: serial
        type: u4
      - id: kind
        type: u1
        enum: kind
      - id: flags
        type: u1
      - id: length
        type: u2
      - id: payload
        size: 48
enums:
  kind:
    1: request
    2: reply
    3: notice
