# The densest tree: a node for every byte of the file.
meta:
  id: bytes
seq:
  - id: values
    type: u1
    repeat: eos
