// The day's spread key file "SpreadOrder.dat": the next sequence number for a new key.
// Dependency rule: none.
#ifndef KD_OPTIONS_SPREADORDERSEQ_H
#define KD_OPTIONS_SPREADORDERSEQ_H

// The largest number in columns 9 to 12 of the file's lines (those whose column 9 is a digit)
// plus 1; 1 when the file is missing or holds no such line.
int NextSpreadOrderSeq();

#endif
