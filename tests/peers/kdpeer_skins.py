"""The Level II skins' ticket layouts of the order entry demo: "MMID.DLX" (the layout of the
standard skins) and "MMIDC.DLX" (the compact skin's), held in tests/peers/files and sent as
layout downloads (kind 1004: 828, then 829 chunks) as the feed link opens, so that the Level II
windows opened after the login find them under "downloads\\"."""
import kdpeer_orders

LAYOUTS = ('MMID.DLX', 'MMIDC.DLX')
KIND_LAYOUT = 1004
FIRST_ID = 6200


def frames():
    return b''.join(kdpeer_orders.file_frames(KIND_LAYOUT, FIRST_ID + i, name, kdpeer_orders.read_file(name))
                    for i, name in enumerate(LAYOUTS))
