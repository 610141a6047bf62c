#include <stdio.h>
#define N 4 // size
/* Prints the matrix,
   one row per line. */
static void print(const int m[N][N]) {
	for (int i = 0; i < N; i++) {
        printf("row %d: \"%s\"\n", i, 'x');
        if (m[i][0] > 0) return;
    }
}
