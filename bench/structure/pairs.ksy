# An object of one small field for every two bytes: a node for the object and one for its field.
meta:
  id: pairs
  endian: le
seq:
  - id: items
    type: item
    repeat: eos
types:
  item:
    seq:
      - id: value
        type: u2
